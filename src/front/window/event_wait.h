#pragma once
// How the window waits for its events, by SDL's video driver. SDL waits
// without spinning only where the driver has an event source of its own to
// wait on (X11, Wayland, Windows, macOS); elsewhere its wait looks every
// millisecond. There the window waits itself, on the signal module's pipe:
// a driver that makes no events of its own (offscreen, dummy) gets them only
// from the program's own calls, so nothing else need wake it; one that reads
// its devices (the console's evdev, for one) when pumped is looked at now and
// then.
// On X the window waits itself too, on its connection and the pipe. SDL's
// wait there wakes itself whenever an event is queued during it (the close
// request, a key, the signal watcher's event) by sending an event to the
// window over a second connection to the server. The server may carry out
// that request after the window's destruction, sent on the first
// connection once the run ends, and Xlib ends the process for the error
// (BadWindow) before the run has written its outputs.

#include <chrono>
#include <optional>
#include <string_view>

namespace front {

struct EventWait {
  bool bySdl = false;                                  // SDL_WaitEventTimeout
  bool onXConnection = false;                          // the X server's connection wakes it (and the pipe)
  std::optional<std::chrono::milliseconds> pumpEvery;  // else: how often to look at the devices; none: never
  bool operator==(const EventWait&) const = default;
};

EventWait EventWaitFor(std::string_view driver);
// For a driver that reads its devices when pumped, and for X where the
// connection is not known (see x_connection.h).
EventWait LookingNowAndThen();

}  // namespace front
