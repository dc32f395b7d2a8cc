#pragma once
// Writing the whole of a text to a descriptor that takes writes when it
// can (a terminal, a pipe, a device, opened non-blocking): while it takes
// nothing, the writer sleeps in poll until it does, never spinning, and
// the wait has its limits: a deadline, a patience, and whatever must end it
// at once (a signal that ends the run).

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string_view>

namespace pc {

struct WriteWait {
  // The whole write is over by then.
  std::optional<std::chrono::steady_clock::time_point> until;
  // The longest time the descriptor may take nothing.
  std::optional<std::chrono::milliseconds> patience;
  // Becomes readable when the program has something to look at (a signal
  // came). `woken` is then called at once, and every kWakeCheck of the
  // wait besides; it ends the write when it returns true (or throws). The
  // descriptor is left to whoever empties it.
  int wakeFd = -1;
  std::function<bool()> woken;
};
inline constexpr std::chrono::milliseconds kWakeCheck{50};

// Writes all of `bytes` to `fd`. 0 when everything went; else the error:
// ETIMEDOUT at the deadline or past the patience, EINTR when `woken` ended
// it, EIO when the descriptor took nothing without saying why. A blocking
// descriptor waits in the kernel, beyond these limits. Without `woken` it
// calls nothing but write, poll and the clock: a signal handler may use it.
int WriteAll(int fd, std::string_view bytes, const WriteWait& wait = {});

// While it lives, a write to a pipe whose reader has gone fails (EPIPE)
// instead of ending the process: a failure to report.
class NoBrokenPipeSignal {
 public:
  NoBrokenPipeSignal() : old_(std::signal(SIGPIPE, SIG_IGN)) {}
  ~NoBrokenPipeSignal() { std::signal(SIGPIPE, old_); }
  NoBrokenPipeSignal(const NoBrokenPipeSignal&) = delete;
  NoBrokenPipeSignal& operator=(const NoBrokenPipeSignal&) = delete;

 private:
  void (*old_)(int);
};

}  // namespace pc
