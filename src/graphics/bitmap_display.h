#pragma once
// G13SHOWB: an uncompressed 256-colour Windows bitmap painted onto the
// 320x200 screen with its palette loaded into the colour registers.

#include <cstdint>
#include <string_view>

namespace drawstat {

// 0 success; positive: the file layer's error code (opening or reading);
// negative: the bitmap's own checks.
using BitmapError = int16_t;
inline constexpr BitmapError kBitmapNotBm = -1;       // does not begin with "BM"
inline constexpr BitmapError kBitmapNot8Bits = -2;    // planes != 1 or bits per pixel != 8
inline constexpr BitmapError kBitmapCompressed = -3;  // compression != 0
// The size field differs from the file's size, or the file ends before its
// header, palette or pixel rows do.
inline constexpr BitmapError kBitmapSizeDiffers = -4;
inline constexpr BitmapError kBitmapBadDimensions = -5;  // width not 1-320 or height not 1-200
inline constexpr BitmapError kBitmapDoesNotFit = -6;     // x + width > 320 or y + height > 200

// Paints the picture with its top left pixel at (x, y). A position left of
// or above the screen is accepted and the picture cut there. On success
// DrawColour is the last pixel painted and BackColour 0. Shows nothing of
// its own: every failure is the result.
void G13SHOWB(std::string_view fileName, int16_t x, int16_t y, BitmapError& result);

}  // namespace drawstat
