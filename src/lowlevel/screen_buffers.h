#pragma once
// VWSQ: the two screen buffers whose reservation is the start-up memory check.

#include <cstdint>

namespace drawstat {

// result: 0 success, -1 size check failed, 1 dimension outside 1-255,
// 2 no memory, 3 size overflow.
void ScreenBufferInit(int rows, int columns, int16_t& result);
void ScreenBufferRelease();
bool ScreenBuffersReserved();

}  // namespace drawstat
