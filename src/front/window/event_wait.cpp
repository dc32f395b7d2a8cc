#include "front/window/event_wait.h"

#include <array>

namespace front {

EventWait LookingNowAndThen() {
  // Keys within a hundredth of a second, a tenth of the wake-ups of SDL's own wait.
  return {false, false, std::chrono::milliseconds(10)};
}

EventWait EventWaitFor(std::string_view driver) {
  static constexpr std::array<std::string_view, 3> kWaiting = {"wayland", "windows", "cocoa"};
  static constexpr std::array<std::string_view, 2> kEventless = {"offscreen", "dummy"};
  if (driver == "x11") return {false, true, std::nullopt};
  for (std::string_view d : kWaiting)
    if (driver == d) return {true, false, std::nullopt};
  for (std::string_view d : kEventless)
    if (driver == d) return {false, false, std::nullopt};
  return LookingNowAndThen();
}

}  // namespace front
