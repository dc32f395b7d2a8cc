/*
 * Converts the time since the start into whole VGA frames and works out from them which half of
 * its cycle each blink is in and when the next half begins. The two screen checks tell a caller
 * what blinks at present.
 */
#include "front/common/blink_clock.h"

#include <algorithm>

#include "pc/video.h"

namespace front {

namespace {
constexpr int64_t kCursorHalf = 8, kTextHalf = 16;  // frames

int64_t FrameAt(std::chrono::nanoseconds t) { return std::max<int64_t>(t.count(), 0) / kVgaFrame.count(); }
// Strictly later than the given frame: with halves of 8, frame 10 gives 16, and frame 16 itself
// gives 24.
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

bool CursorShows(const pc::Video& v) {
  const pc::CursorState& c = v.cursor();
  return !v.graphics() && c.visible && c.start <= std::min(c.end, 7);
}

bool AnyBlinking(const pc::Video& v) {
  if (v.graphics()) return false;
  for (int r = 1; r <= v.rows(); ++r)
    for (int c = 1; c <= v.columns(); ++c)
      if (v.CellAt(r, c).attr & 0x80) return true;
  return false;
}

}  // namespace front
