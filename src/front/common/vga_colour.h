#pragma once
// The VGA's 6-bit colour components as the 8 bits of today's displays, the
// same for every front end and the picture.

#include <cstdint>

namespace front {

// The six bits, then their top two again: 0 -> 0, 21 -> 85, 42 -> 170,
// 63 -> 255, the expansion VGA emulators and captures customarily use.
constexpr uint8_t EightBit(int six) { return uint8_t((six << 2) | (six >> 4)); }

}  // namespace front
