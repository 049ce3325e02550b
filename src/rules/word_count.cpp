#include "rules/word_count.h"

#include <QChar>

namespace ixo {

namespace {

constexpr bool separates(char16_t c)
{
    return c == u' ' || c == u'\r' || c == u'\n';
}

// A separator of CountWords, or a line break an essay box holds that CountWords sees as LF.
constexpr bool separatesInBox(char16_t c)
{
    return c <= u' ' ? separates(c) : (c == QChar::LineSeparator || c == QChar::ParagraphSeparator);
}

// A word begins wherever a non-separator follows a separator (or the start of the text). Counting the beginnings
// without a branch keeps the recount of a long essay cheap.
template <bool (*Separates)(char16_t)> std::int32_t countBeginnings(QStringView text)
{
    const char16_t *c = text.utf16();
    const qsizetype n = text.size();
    std::int32_t count = 0;
    bool previousSeparates = true;
    for (qsizetype i = 0; i < n; ++i) {
        const bool s = Separates(c[i]);
        count += static_cast<std::int32_t>(previousSeparates & !s);
        previousSeparates = s;
    }
    return count;
}

} // namespace

std::int32_t CountWords(QStringView text)
{
    return countBeginnings<separates>(text);
}

std::int32_t CountBoxWords(QStringView text)
{
    return countBeginnings<separatesInBox>(text);
}

QString WordCountText(std::int32_t words)
{
    return QString::number(words) + QStringLiteral(" Words");
}

} // namespace ixo
