#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace ixo {

// The number of words in an essay. A word is a run of characters other than space, carriage return and line
// feed: tabs, non-breaking spaces, punctuation and hyphens all belong to words.
std::int32_t CountWords(QStringView text);

// The number of words in text as an essay box holds it, whatever its line breaks: the line separator (U+2028)
// and the paragraph separator (U+2029) separate words too. Always the number CountWords gives for the same text
// with its line breaks made LF (WithLineBreaks), counted without making that copy.
std::int32_t CountBoxWords(QStringView text);

// What the word count label shows for a count: the number followed by " Words" (no singular form).
QString WordCountText(std::int32_t words);

} // namespace ixo
