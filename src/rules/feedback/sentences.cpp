#include "rules/feedback/sentences.h"

#include "rules/feedback/stop_words.h"

#include <QChar>
#include <QSet>
#include <QString>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ixo {

namespace {

// Abbreviations after which a full stop never ends a sentence: titles before a name, and the Latin
// abbreviations that introduce what follows.
bool leadsOn(const QString &key)
{
    static const QSet<QString> words = {
        u"mr"_s,  u"mrs"_s, u"ms"_s,  u"messrs"_s, u"dr"_s,  u"prof"_s, u"rev"_s,
        u"hon"_s, u"gen"_s, u"gov"_s, u"sen"_s,    u"rep"_s, u"capt"_s, u"col"_s,
        u"lt"_s,  u"sgt"_s, u"e.g"_s, u"i.e"_s,    u"cf"_s,  u"vs"_s,   u"viz"_s,
    };
    return words.contains(key);
}

// Abbreviations that may close a sentence as well as stand inside one.
bool mayClose(const QString &key)
{
    static const QSet<QString> words = {
        u"etc"_s, u"al"_s,  u"inc"_s,  u"ltd"_s,  u"co"_s,  u"corp"_s, u"jr"_s,  u"sr"_s,
        u"st"_s,  u"mt"_s,  u"ave"_s,  u"no"_s,   u"nos"_s, u"vol"_s,  u"fig"_s, u"approx"_s,
        u"ca"_s,  u"esp"_s, u"dept"_s, u"jan"_s,  u"feb"_s, u"mar"_s,  u"apr"_s, u"jun"_s,
        u"jul"_s, u"aug"_s, u"sep"_s,  u"sept"_s, u"oct"_s, u"nov"_s,  u"dec"_s,
    };
    return words.contains(key);
}

bool isWesternClosingMark(char16_t c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026';
}

bool isChineseClosingMark(char16_t c)
{
    return c == u'\u3002' || c == u'\uff01' || c == u'\uff1f';
}

bool isClosingQuote(char16_t c)
{
    return c == u'"' || c == u'\'' || c == u'\u201d' || c == u'\u2019' || c == u'\u00bb' || c == u'\u203a' ||
           c == u')' || c == u']' || c == u'}';
}

// The first word that starts at or after `offset`, or -1.
qsizetype wordFrom(const QList<EssayWord> &words, qsizetype offset)
{
    const auto it = std::lower_bound(words.cbegin(), words.cend(), offset,
                                     [](const EssayWord &word, qsizetype at) { return word.start < at; });
    return it == words.cend() ? -1 : it - words.cbegin();
}

// Whether the closing mark `mark` ends the sentence; `attached` is the word that ends right where the mark begins
// (-1: none), `next` the first word after the mark (-1: none).
bool endsSentence(QStringView essay, const QList<EssayWord> &words, QStringView mark, qsizetype attached,
                  qsizetype next)
{
    if (next < 0)
        return true;
    const EssayWord &following = words.at(next);
    if (following.startsLowercase || following.startsWithDigit)
        return false;
    if (mark != u"." || attached < 0)
        return true;
    const EssayWord &word = words.at(attached);
    const QString key = WordKey(essay, word);
    if (leadsOn(key))
        return false;
    const bool abbreviation =
        mayClose(key) || (word.internalStop && !word.digits) || (word.letters == 1 && !word.digits);
    return !abbreviation || IsStopWord(WordKey(essay, following));
}

} // namespace

QList<SentenceSpan> EssaySentences(QStringView essay, const QList<EssayWord> &words)
{
    // Every end of a sentence, as the offset one past it; then each stretch between two ends that holds a word
    // is a sentence.
    QList<qsizetype> ends;
    const qsizetype n = essay.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = essay[i].unicode();
        if (IsLineBreak(c)) {
            ends.append(i);
            ++i;
            continue;
        }
        if (!isWesternClosingMark(c) && !isChineseClosingMark(c)) {
            ++i;
            continue;
        }
        // The closing mark: a run of marks, full stops spaced one apart (". . ."), then closing quotes.
        qsizetype j = i;
        bool chinese = false;
        while (j < n) {
            const char16_t m = essay[j].unicode();
            if (isWesternClosingMark(m) || isChineseClosingMark(m)) {
                chinese = chinese || isChineseClosingMark(m);
                ++j;
            } else if (m == u' ' && essay[j - 1] == u'.' && j + 1 < n && essay[j + 1] == u'.') {
                ++j;
            } else {
                break;
            }
        }
        const QStringView mark = essay.sliced(i, j - i);
        while (j < n && isClosingQuote(essay[j].unicode()))
            ++j;
        if (j < n && !chinese && !essay[j].isSpace()) {
            i = j;
            continue;
        }
        const qsizetype after = wordFrom(words, i);
        const qsizetype attached = (after < 0 ? words.size() : after) - 1;
        const bool attachedHere = attached >= 0 && words.at(attached).end == i;
        if (endsSentence(essay, words, mark, attachedHere ? attached : -1, wordFrom(words, j)))
            ends.append(j);
        i = j;
    }
    ends.append(n);

    QList<SentenceSpan> sentences;
    qsizetype start = 0;
    qsizetype w = 0;
    for (const qsizetype end : ends) {
        std::int32_t count = 0;
        while (w < words.size() && words.at(w).start < end) {
            ++count;
            ++w;
        }
        if (count > 0)
            sentences.append({start, end, count});
        start = end;
    }
    return sentences;
}

} // namespace ixo
