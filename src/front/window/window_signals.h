#pragma once
// SIGINT, SIGTERM and SIGHUP while the window is open. The handler only
// writes the signal's number into a pipe; a thread of its own reads it and
// posts it as an SDL event, which wakes the window's wait for events. The
// front end then ends the program in order, as the terminal does.

#include <SDL.h>

#include <csignal>
#include <thread>

namespace front {

class WindowSignals {
 public:
  // Events of `eventType` carry the signal in `user.code`.
  explicit WindowSignals(Uint32 eventType);
  ~WindowSignals();
  WindowSignals(const WindowSignals&) = delete;
  WindowSignals& operator=(const WindowSignals&) = delete;

 private:
  std::thread watcher_;
  struct sigaction previous_[3] = {};
  bool installed_ = false;
};

}  // namespace front
