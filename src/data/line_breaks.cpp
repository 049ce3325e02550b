#include "data/line_breaks.h"

#include <QtAlgorithms>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ixo {

namespace {

constexpr bool isLineBreak(char16_t c)
{
    // Most characters lie between CR and the separators: one or two comparisons tell.
    return c <= u'\r' ? (c == u'\r' || c == u'\n') : (c == QChar::LineSeparator || c == QChar::ParagraphSeparator);
}

// Where the first line break at or after `from` stands, or `size` when there is none. An essay has a break every
// few hundred characters: sixteen characters are looked at in one step where the processor can. The step finds
// the characters that may be breaks (the separators, and CR and LF among the eight codes from backspace to 0x0F,
// tabs included), and each of those is then looked at on its own.
qsizetype nextLineBreak(const char16_t *c, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i one = _mm_set1_epi16(1);
    const __m128i seven = _mm_set1_epi16(7);
    const __m128i separators = _mm_set1_epi16(short(QChar::ParagraphSeparator)); // U+2028 or 1, U+2029 or 1
    const __m128i controls = _mm_set1_epi16(0x0F);                               // 0x08 to 0x0F, or 7
    const auto mayBreak = [&](__m128i eight) {
        return _mm_or_si128(_mm_cmpeq_epi16(_mm_or_si128(eight, one), separators),
                            _mm_cmpeq_epi16(_mm_or_si128(eight, seven), controls));
    };
    for (; i + 16 <= size; i += 16) {
        const __m128i low = mayBreak(_mm_loadu_si128(reinterpret_cast<const __m128i *>(c + i)));
        const __m128i high = mayBreak(_mm_loadu_si128(reinterpret_cast<const __m128i *>(c + i + 8)));
        // One bit for each of the sixteen characters.
        for (uint found = uint(_mm_movemask_epi8(_mm_packs_epi16(low, high))); found; found &= found - 1) {
            const qsizetype at = i + qCountTrailingZeroBits(found);
            if (isLineBreak(c[at]))
                return at;
        }
    }
#endif
    for (; i < size; ++i)
        if (isLineBreak(c[i]))
            return i;
    return size;
}

} // namespace

void AppendWithLineBreaks(QString &out, QStringView text, QStringView lineBreak)
{
    // The text between two breaks is copied as one run.
    const char16_t *c = text.utf16();
    const qsizetype size = text.size();
    qsizetype runStart = 0;
    for (qsizetype i = nextLineBreak(c, 0, size); i < size; i = nextLineBreak(c, runStart, size)) {
        out.append(QStringView(c + runStart, i - runStart));
        out.append(lineBreak);
        if (c[i] == u'\r' && i + 1 < size && c[i + 1] == u'\n')
            ++i;
        runStart = i + 1;
    }
    out.append(QStringView(c + runStart, size - runStart));
}

QString WithLineBreaks(QStringView text, QStringView lineBreak)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    AppendWithLineBreaks(out, text, lineBreak);
    return out;
}

} // namespace ixo
