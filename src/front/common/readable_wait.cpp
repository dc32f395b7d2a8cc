#include "front/common/readable_wait.h"

#include <poll.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace front {

void WaitReadable(std::initializer_list<int> fds, std::optional<std::chrono::steady_clock::time_point> until) {
  std::vector<pollfd> polled;
  for (int fd : fds) polled.push_back({fd, POLLIN, 0});
  int timeout = -1;
  if (until) {
    // Rounded up: a wake-up before `until` would only wait again.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now()).count();
    timeout = int(std::clamp<int64_t>(ms, 0, INT_MAX));
  }
  poll(polled.data(), polled.size(), timeout);
}

}  // namespace front
