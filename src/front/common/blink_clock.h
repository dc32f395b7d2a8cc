#pragma once
// The blinking of a VGA text screen, counted in the frames of its 70 Hz
// text mode: the cursor goes through its cycle every 16 frames, blinking
// characters every 32; each is seen in the first half of its cycle.

#include <chrono>
#include <optional>

namespace pc {
class Video;
}

namespace front {

struct BlinkPhase {
  bool cursor = true;  // the cursor is seen
  bool text = true;    // blinking characters are seen
  constexpr bool operator==(const BlinkPhase&) const = default;
};

// 900 x 449 dots at 28.322 MHz.
inline constexpr std::chrono::nanoseconds kVgaFrame{14268100};

BlinkPhase BlinkAt(std::chrono::nanoseconds sinceStart);
// When the next half cycle begins of what blinks on the screen (the cursor,
// blinking characters); nothing when nothing blinks.
std::optional<std::chrono::nanoseconds> NextBlink(std::chrono::nanoseconds sinceStart, bool cursor, bool text);

// What blinks on the screen now: the cursor of a text mode, where it is
// seen at all; characters with the blink bit.
bool CursorShows(const pc::Video& video);
bool AnyBlinking(const pc::Video& video);

}  // namespace front
