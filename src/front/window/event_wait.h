#pragma once
// How the window waits for its events, by SDL's video driver. SDL waits
// without spinning only where the driver has an event source of its own to
// wait on (X11, Wayland, Windows, macOS); elsewhere its wait looks every
// millisecond. There the window waits itself, on the signal module's pipe:
// a driver that makes no events of its own (offscreen, dummy) gets them only
// from the program's own calls, so nothing else need wake it; one that reads
// its devices (the console's evdev, for one) when pumped is looked at now and
// then.

#include <chrono>
#include <optional>
#include <string_view>

namespace front {

struct EventWait {
  bool bySdl = false;                                  // SDL_WaitEventTimeout
  std::optional<std::chrono::milliseconds> pumpEvery;  // else: how often to look at the devices; none: never
  bool operator==(const EventWait&) const = default;
};

EventWait EventWaitFor(std::string_view driver);

}  // namespace front
