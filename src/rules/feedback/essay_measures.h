#pragma once

#include "rules/feedback/essay_words.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace ixo {

// The measures of the text of one essay, apart from spelling. The words they count are the essay's words
// (essay_words.h); the sentences are those of sentences.h.

// A word with how often it occurs.
struct WordTally
{
    QString word;
    std::int32_t count = 0;
    friend bool operator==(const WordTally &, const WordTally &) = default;
};

struct SentenceMeasures
{
    std::int32_t count = 0;
    double meanWords = 0;   // words per sentence; 0 without a sentence
    double spreadWords = 0; // their standard deviation over the essay's sentences (divided by the count, not
                            // by the count less one: the sentences are all there is, not a sample)
    std::int32_t longestWords = 0;
    QString longest; // the longest sentence (the first of equal length) as written, without the spaces and line
                     // breaks around it
};

// A word is long when it has this many letters or more; digits, apostrophes, hyphens and full stops inside it
// are not letters ("well-known" has nine letters, "don't" four).
inline constexpr std::int32_t LongWordLetters = 7;
// How many of the content words repeated most the measures keep.
inline constexpr int MostRepeatedWordsKept = 10;

struct EssayMeasures
{
    std::int32_t paragraphs = 0; // lines that hold a word; empty lines between them separate nothing more
    SentenceMeasures sentences;
    std::int32_t lexicalWords = 0; // the words that hold a letter: what MTLD, long words and repeats count
    std::optional<double> mtld;    // mtld.h; none when no word repeats
    std::int32_t longWords = 0;
    double longWordShare = 0; // longWords / lexicalWords, from 0 to 1; 0 without a word
    // The content words used twice or more, the most used first (equal counts in the order they first
    // appear), at most MostRepeatedWordsKept. A content word is a lexical word of two letters or more that is
    // not a stop word (stop_words.h), compared by its WordKey with a final "'s" taken off ("society's" counts
    // as "society"); other forms are not merged ("students" and "student" are two words).
    QList<WordTally> repeated;
};

EssayMeasures MeasureEssay(QStringView essay, const QList<EssayWord> &words);

} // namespace ixo
