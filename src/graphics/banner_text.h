#pragma once
// G13BANNE: text in the built-in 8x8 font at any pixel position, enlarged
// by whole factors; only the set bits are drawn (in DrawColour), so a blank
// leaves its cell as it was.

#include <cstdint>
#include <string_view>

namespace drawstat {

// With both scales 1 or less each set bit is one pixel; otherwise an
// xScale by yScale box. Characters follow every 8 * xScale pixels.
void G13BANNE(std::string_view text, int16_t x, int16_t y, int16_t xScale, int16_t yScale);

}  // namespace drawstat
