#pragma once
// How often a front end looks after its display while the program works:
// a frame of a 60 Hz display.

#include <chrono>

namespace front {

inline constexpr std::chrono::microseconds kFrameTime{16667};

}  // namespace front
