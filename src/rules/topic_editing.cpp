/*
 * Implements the Topic Editor's rules for searching and for Modify. SearchKeyword normalizes what
 * was typed, and KeywordPosition looks for it in a lowered copy of the topic. lowerCaseInPlace
 * keeps that copy the same length as the original, so an index found in it also holds in the
 * original. BoxPosition then maps a stored index to a text box position by discounting CR LF
 * pairs. CheckTopicEdit checks the Issue sort number, then the code-page characters, then the
 * encoded length, and only then fills the record.
 */
#include "rules/topic_editing.h"

#include "data/line_breaks.h"
#include "data/number_entry.h"

#include <algorithm>
#include <limits>

namespace ixo {

namespace {

// Lower case, one character for one, so that a position in the lowered text is the same position in the
// original text.
QString lowerCaseInPlace(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        // A surrogate pair is lowered as one code point, and the result replaces the pair only
        // when it still needs two units, so the length never changes.
        if (c.isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate()) {
            const char32_t lowered = QChar::toLower(QChar::surrogateToUcs4(c, out.at(i + 1)));
            if (QChar::requiresSurrogates(lowered)) {
                out[i] = QChar(QChar::highSurrogate(lowered));
                out[i + 1] = QChar(QChar::lowSurrogate(lowered));
            }
            ++i;
        } else {
            out[i] = c.toLower();
        }
    }
    return out;
}

} // namespace

QString SearchKeyword(const QString &typed)
{
    QString answer = typed;
    // Quotes are removed anywhere in the text, not only at the ends: a typed " \"The Arts\" "
    // becomes "the arts".
    answer.remove(QLatin1Char('"'));
    qsizetype begin = 0;
    qsizetype end = answer.size();
    while (begin < end && answer.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && answer.at(end - 1) == QLatin1Char(' '))
        --end;
    return lowerCaseInPlace(answer.mid(begin, end - begin));
}

int KeywordPosition(const QString &topicText, const QString &keyword)
{
    // indexOf gives -1 when the keyword is absent, so adding 1 yields 0; a match at index 0 yields
    // 1.
    return static_cast<int>(lowerCaseInPlace(topicText).indexOf(keyword) + 1);
}

std::int16_t KeywordLength(const QString &keyword)
{
    return static_cast<std::int16_t>(std::min<qsizetype>(keyword.size(), std::numeric_limits<std::int16_t>::max()));
}

int BoxPosition(const QString &storedText, qsizetype index)
{
    qsizetype pairsBefore = 0;
    // The loop starts at 1 so that the CR can be read at i - 1, and it counts only pairs whose LF
    // lies before index. Example: in "a\r\nb", index 3 has one pair before it, so the box position
    // is 2.
    for (qsizetype i = 1; i < index && i < storedText.size(); ++i)
        if (storedText.at(i) == QLatin1Char('\n') && storedText.at(i - 1) == QLatin1Char('\r'))
            ++pairsBefore;
    return static_cast<int>(index - pairsBefore);
}

QString TopicTextToStore(const QString &boxText, const QString &shownBoxText, const QString &shownText)
{
    // An untouched box keeps the text exactly as read, so its stored line breaks are not
    // rewritten.
    if (boxText == shownBoxText)
        return shownText;
    return WithCrLf(boxText);
}

TopicEditCheck CheckTopicEdit(SectionKind pool, CodePage page, const TopicEdit &edit)
{
    TopicEditCheck check;
    TopicRecord &record = check.record;
    if (pool == SectionKind::Issue) {
        const auto sort = ParseNumberEntry(edit.sortBox);
        if (!sort) {
            check.fault = TextId::WrongIssueSort;
            return check;
        }
        record.Sort = *sort;
    }
    // A character the code page lacks would be stored as "?": refused, naming the characters.
    check.missing = MissingCharacters(edit.text, page);
    if (!check.missing.isEmpty()) {
        check.fault = TextId::CharactersNotStored;
        return check;
    }
    // The limit applies to the byte count in the pool's code page, not to the character count.
    if (EncodeText(edit.text, page).size() > MaxTextBytes(pool)) {
        check.fault = pool == SectionKind::Issue ? TextId::WrongIssueTopicLength : TextId::WrongArgumentTopicLength;
        return check;
    }
    bool numberOk = false;
    // A number box that is empty, or that holds no 16-bit number, falls back to the selected
    // record's number.
    record.Number = edit.numberBox.trimmed().toShort(&numberOk);
    if (!numberOk)
        record.Number = static_cast<std::int16_t>(edit.recordNumber);
    record.Text = edit.text;
    record.InUse = RecordInUse;
    return check;
}

QString NamedCharacters(const QList<char32_t> &characters)
{
    constexpr qsizetype MostNamed = 20;
    QStringList names;
    for (qsizetype i = 0; i < std::min(characters.size(), MostNamed); ++i)
        names << CharacterName(characters.at(i));
    if (characters.size() > MostNamed)
        names << QStringLiteral("\u2026");
    return names.join(QStringLiteral(", "));
}

} // namespace ixo
