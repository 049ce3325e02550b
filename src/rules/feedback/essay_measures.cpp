/*
 * Computes an essay's text measures from its word list. Paragraphs come from line breaks between
 * words and sentence statistics from EssaySentences. MeasureEssay builds the case-folded keys of
 * the lexical words once, with a parallel list of pointers to those words. MTLD and the repeat
 * ranking both read these lists, and repeated relies on index i of one matching index i of the
 * other.
 */
#include "rules/feedback/essay_measures.h"

#include "rules/feedback/mtld.h"
#include "rules/feedback/sentences.h"
#include "rules/feedback/stop_words.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ixo {

namespace {

std::int32_t paragraphs(QStringView essay, const QList<EssayWord> &words)
{
    if (words.isEmpty())
        return 0;
    // The first word opens one paragraph, and each gap between consecutive words that holds a line
    // break adds one, however many breaks or blank lines that gap holds.
    std::int32_t count = 1;
    for (qsizetype w = 1; w < words.size(); ++w) {
        const QStringView gap = essay.sliced(words.at(w - 1).end, words.at(w).start - words.at(w - 1).end);
        if (std::any_of(gap.cbegin(), gap.cend(), [](QChar c) { return IsLineBreak(c.unicode()); }))
            ++count;
    }
    return count;
}

SentenceMeasures sentenceMeasures(QStringView essay, const QList<EssayWord> &words)
{
    const QList<SentenceSpan> sentences = EssaySentences(essay, words);
    SentenceMeasures result;
    result.count = static_cast<std::int32_t>(sentences.size());
    if (sentences.isEmpty())
        return result;
    double sum = 0;
    // Only a strictly longer sentence replaces the current one, so ties keep the earliest.
    const SentenceSpan *longest = &sentences.front();
    for (const SentenceSpan &sentence : sentences) {
        sum += sentence.words;
        if (sentence.words > longest->words)
            longest = &sentence;
    }
    // The count is at least 1 here. Sentences of 4 and 8 words give a mean of 6 and a spread of
    // sqrt((4 + 4) / 2) = 2.
    result.meanWords = sum / result.count;
    double squares = 0;
    for (const SentenceSpan &sentence : sentences)
        squares += (sentence.words - result.meanWords) * (sentence.words - result.meanWords);
    result.spreadWords = std::sqrt(squares / result.count);
    result.longestWords = longest->words;
    result.longest = essay.sliced(longest->start, longest->end - longest->start).trimmed().toString();
    return result;
}

QList<WordTally> repeated(const QStringList &keys, const QList<const EssayWord *> &lexical)
{
    struct Seen
    {
        std::int32_t count = 0;
        qsizetype first = 0;
    };
    QHash<QString, Seen> seen;
    const QString possessive = QStringLiteral("'s");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QString key = keys.at(i);
        std::int32_t letters = lexical.at(i)->letters;
        if (letters < 2 || IsStopWord(key))
            continue;
        // The size check stops a key that is only "'s" from becoming empty. The letter count drops
        // by one for the removed s.
        if (key.endsWith(possessive) && key.size() > possessive.size()) {
            key.chop(possessive.size());
            --letters;
            if (letters < 2 || IsStopWord(key))
                continue;
        }
        Seen &s = seen[key];
        // The index is stored only on a word's first sighting; it breaks ties in the ranking.
        if (s.count++ == 0)
            s.first = i;
    }
    struct Ranked
    {
        QString word;
        Seen seen;
    };
    std::vector<Ranked> ranked;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        if (it->count >= 2)
            ranked.push_back({it.key(), *it});
    }
    // The higher count comes first, and equal counts go by first index. Each word has its own
    // first index, so the order does not depend on QHash's iteration order.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        return a.seen.count != b.seen.count ? a.seen.count > b.seen.count : a.seen.first < b.seen.first;
    });
    QList<WordTally> result;
    for (std::size_t r = 0; r < ranked.size() && r < std::size_t(MostRepeatedWordsKept); ++r)
        result.append({ranked[r].word, ranked[r].seen.count});
    return result;
}

} // namespace

EssayMeasures MeasureEssay(QStringView essay, const QList<EssayWord> &words)
{
    EssayMeasures result;
    result.paragraphs = paragraphs(essay, words);
    result.sentences = sentenceMeasures(essay, words);

    QStringList keys;
    QList<const EssayWord *> lexical;
    keys.reserve(words.size());
    lexical.reserve(words.size());
    for (const EssayWord &word : words) {
        if (!word.lexical())
            continue;
        keys.append(WordKey(essay, word));
        lexical.append(&word);
        if (word.letters >= LongWordLetters)
            ++result.longWords;
    }
    result.lexicalWords = static_cast<std::int32_t>(keys.size());
    // An essay of numbers only has no lexical word, so the share stays 0 rather than dividing by
    // zero.
    if (result.lexicalWords > 0)
        result.longWordShare = double(result.longWords) / result.lexicalWords;
    result.mtld = Mtld(keys);
    result.repeated = repeated(keys, lexical);
    return result;
}

} // namespace ixo
