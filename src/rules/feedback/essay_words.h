#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace ixo {

// The words of an essay as the feedback reads them: the units that sentence length, vocabulary diversity, long
// words, repeated words and spelling are measured on. This is not the program's word count (CountWords, which
// counts runs between spaces and line breaks and is what the candidate sees as "Words"); it is finer, so that
// punctuation, dashes and numbers do not pass for vocabulary.
//
// A word is a run of letters and digits (Unicode letters, numbers and the combining marks that follow them),
// in which these characters join the parts on either side and belong to the word:
//   - an apostrophe (' U+0027, ’ U+2019, ʼ U+02BC) or a hyphen (- U+002D, ‐ U+2010, ‑ U+2011) between two
//     letters or digits: "don't", "o’clock", "well-known", "COVID-19" are one word each;
//   - a full stop between two letters or between two digits: "e.g", "U.S", "Ph.D", "3.5" (the final full stop
//     of "e.g." is punctuation, not part of the word);
//   - a comma between two digits: "1,500".
// An apostrophe or hyphen at either end is not part of the word ("students'" is "students", "'tis" is "tis");
// everything else (spaces, other punctuation, dashes, symbols, emoji) separates words.
// Chinese and Japanese characters (Han, Hiragana, Katakana, Bopomofo) are written without spaces, so each such
// character is a word of its own: "我喜欢" is three words.
struct EssayWord
{
    qsizetype start = 0;       // offset of the first UTF-16 unit in the essay
    qsizetype end = 0;         // offset one past the last
    std::int32_t letters = 0;  // letters in it (not digits, marks, apostrophes, hyphens or full stops)
    bool digits = false;       // it holds a digit
    bool internalStop = false; // it holds a full stop ("e.g", "U.S", "3.5")
    bool marks = false;        // it holds a combining mark
    bool otherScript = false;  // it holds a letter of a script other than Latin
    bool allCapitals = false;  // it holds two letters or more, every one a capital ("NASA", "GRE")
    bool startsLowercase = false;
    bool startsWithDigit = false;

    bool lexical() const { return letters > 0; } // a word of the vocabulary: numbers alone are not
    qsizetype length() const { return end - start; }
};

// The words of `essay`, in order.
QList<EssayWord> EssayWords(QStringView essay);

// The word as written, with every apostrophe made ' and every hyphen -, combining marks composed (NFC).
QString WrittenForm(QStringView essay, const EssayWord &word);

// The word as the vocabulary measures compare it: its written form, case-folded ("Don’t" and "DON'T" are
// "don't").
QString WordKey(QStringView essay, const EssayWord &word);

// Whether `c` ends a line: line feed, carriage return, next line (U+0085), line and paragraph separators.
bool IsLineBreak(char32_t c);

} // namespace ixo
