#include "front/window/event_wait.h"

#include <array>

namespace front {

EventWait EventWaitFor(std::string_view driver) {
  static constexpr std::array<std::string_view, 4> kWaiting = {"x11", "wayland", "windows", "cocoa"};
  static constexpr std::array<std::string_view, 2> kEventless = {"offscreen", "dummy"};
  for (std::string_view d : kWaiting)
    if (driver == d) return {true, std::nullopt};
  for (std::string_view d : kEventless)
    if (driver == d) return {false, std::nullopt};
  // Keys within a hundredth of a second, a tenth of the wake-ups of SDL's own wait.
  return {false, std::chrono::milliseconds(10)};
}

}  // namespace front
