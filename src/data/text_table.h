#pragma once

#include <QString>

namespace ixo {

// Offset of the Chinese column in the text table.
inline constexpr int ChineseOffset = 1000;

// The raw entry numbered `number` (English 1..83 and from 101, Chinese at the number + 1000); empty when
// there is none.
QString TextEntry(int number);
bool HasTextEntry(int number);

} // namespace ixo
