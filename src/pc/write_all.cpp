#include "pc/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pc {

int WriteAll(int fd, std::string_view bytes, const WriteWait& wait) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point taken = Clock::now();  // when the descriptor last took something
  // Until it has woken the wait once: then it is someone else's to empty.
  bool watchWake = wait.wakeFd >= 0 && wait.woken;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(size_t(n));
      taken = Clock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) {
      if (wait.woken && wait.woken()) return EINTR;
      continue;
    }
    if (!(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) return n < 0 ? errno : EIO;
    std::optional<Clock::time_point> limit = wait.until;
    if (wait.patience) limit = std::min(limit.value_or(Clock::time_point::max()), taken + *wait.patience);
    int timeout = -1;
    if (limit) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*limit - Clock::now()).count();
      if (left <= 0) return ETIMEDOUT;
      timeout = int(left);
    }
    // Asked now and then too: whoever empties the wake-up may be quicker.
    if (wait.woken) timeout = timeout < 0 ? int(kWakeCheck.count()) : std::min(timeout, int(kWakeCheck.count()));
    pollfd fds[2] = {{fd, POLLOUT, 0}, {wait.wakeFd, POLLIN, 0}};
    if (::poll(fds, watchWake ? 2 : 1, timeout) < 0 && errno != EINTR) return errno;
    if (watchWake && (fds[1].revents & POLLIN)) watchWake = false;
    if (wait.woken && wait.woken()) return EINTR;
  }
  return 0;
}

}  // namespace pc
