/*
 * Turns the time since a start into the shown or hidden halves of two blink cycles, counted in
 * whole VGA frames, and into the time of the next flip.
 */
#include "front/window/blink_clock.h"

#include <algorithm>

namespace front {

namespace {
constexpr int64_t kCursorHalf = 8, kTextHalf = 16;  // frames

int64_t FrameAt(std::chrono::nanoseconds t) { return std::max<int64_t>(t.count(), 0) / kVgaFrame.count(); }
// Lies past `frame` even on a boundary: frame 8 with a half of 8 gives 16.
std::chrono::nanoseconds NextHalf(int64_t frame, int64_t half) { return (frame / half + 1) * half * kVgaFrame; }
}  // namespace

BlinkPhase BlinkAt(std::chrono::nanoseconds sinceStart) {
  const int64_t frame = FrameAt(sinceStart);
  return {(frame / kCursorHalf) % 2 == 0, (frame / kTextHalf) % 2 == 0};
}

std::optional<std::chrono::nanoseconds> NextBlink(std::chrono::nanoseconds sinceStart, bool cursor, bool text) {
  const int64_t frame = FrameAt(sinceStart);
  // The text's half cycles begin on cursor half cycles too.
  if (cursor) return NextHalf(frame, kCursorHalf);
  if (text) return NextHalf(frame, kTextHalf);
  return std::nullopt;
}

}  // namespace front
