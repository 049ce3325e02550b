#pragma once

#include "rules/feedback/essay_measures.h"
#include "rules/feedback/essay_words.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <mutex>

class Hunspell;

namespace ixo {

// Spelling after a section: the essay's words that Hunspell's en_US dictionary does not know.
//
// What is checked: each essay word (essay_words.h) in its written form (curly apostrophes made straight, so
// "don’t" is checked as "don't"). A hyphenated word is checked part by part, each part under the rules below, and
// is unknown when one of its parts is ("well-known" is known, "well-knwon" is unknown as a whole).
// What is not checked:
//   - numbers and words with a digit ("1990s", "2nd", "COVID-19");
//   - single letters ("a", "I", "x") and words written in capitals only ("NASA", "OECD", "GRE"), as word
//     processors leave them by default;
//   - abbreviations with a full stop inside ("e.g.", "U.S.", "Ph.D.");
//   - web addresses and e-mail addresses: every word of a stretch between spaces that holds "://", begins with
//     "www." or holds an "@" followed later by a full stop;
//   - words in other scripts (a letter outside the Latin script: Chinese, Cyrillic, Greek ...), which are counted
//     apart as not checked (each Chinese or Japanese character counts as one word, as in essay_words.h).
// A word is asked of Hunspell once per essay, however often it occurs; a word longer than 100 characters is
// unknown without asking.

// The dictionary, opened at its first use and kept open. Several threads may share one.
class SpellChecker final
{
public:
    SpellChecker(QString affixPath, QString dictionaryPath);
    ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    // Whether the dictionary can be used. The first call opens it: both files must be there and readable, in
    // UTF-8.
    bool available();
    QString dictionaryPath() const { return m_dictionaryPath; }

    // Whether the dictionary knows `word` exactly as given; false when it is not available.
    bool knows(const QString &word);

private:
    void open();

    QString m_affixPath;
    QString m_dictionaryPath;
    std::once_flag m_opened;
    std::mutex m_use; // Hunspell is not safe to call from two threads at once
    std::unique_ptr<Hunspell> m_hunspell;
};

// The en_US dictionary where Debian's hunspell-en-us puts it (/usr/share/hunspell/en_US.aff and .dic), opened
// once per run of the program, at the first check.
SpellChecker &EnglishSpellChecker();

struct SpellingMeasures
{
    bool available = false;            // false: the dictionary cannot be used, and nothing was checked
    QList<WordTally> unknown;          // the unknown words, the most frequent first (then in the order they
                                       // first appear), each as first written, counted case-insensitively
    std::int32_t unknownCount = 0;     // how often unknown words occur
    double per100Words = 0;            // unknownCount per 100 words of the program's word count
    std::int32_t otherScriptWords = 0; // words in other scripts, not checked
};

// The spelling of `essay`, whose words are `words` and whose word count (CountWords) is `wordCount`.
SpellingMeasures CheckSpelling(QStringView essay, const QList<EssayWord> &words, std::int32_t wordCount,
                               SpellChecker &checker);

} // namespace ixo
