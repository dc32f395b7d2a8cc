#pragma once
// Code page 437 glyphs: one byte per glyph row, bit 7 the leftmost pixel.

#include <cstdint>

namespace pc {

const uint8_t* Glyph8x8(uint8_t ch);   // 8 rows
const uint8_t* Glyph8x16(uint8_t ch);  // 16 rows

}  // namespace pc
