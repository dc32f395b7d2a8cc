/*
 * Pushes a byte string through write piece by piece, sleeping in poll whenever the descriptor is
 * full.
 */
#include "front/common/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace front {

int WriteAll(int fd, std::string_view bytes, std::optional<std::chrono::steady_clock::time_point> until) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(size_t(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (!(n < 0 && errno == EAGAIN)) return n < 0 ? errno : EIO;
    int timeout = -1;
    if (until) {
      // Rounded up, so that 0.3 ms left still waits 1 ms; truncated to 0 it would report the
      // timeout before the deadline.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now()).count();
      if (left <= 0) return ETIMEDOUT;
      timeout = int(left);
    }
    pollfd p{fd, POLLOUT, 0};
    ::poll(&p, 1, timeout);
  }
  return 0;
}

}  // namespace front
