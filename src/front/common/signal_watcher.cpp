#include "front/common/signal_watcher.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "front/common/signals.h"

namespace front {

SignalWatcher::SignalWatcher(std::function<void()> wake) : wake_(std::move(wake)) {
  if (signals::WakeFd() < 0 || pipe2(stop_, O_CLOEXEC) != 0) return;
  thread_ = std::thread(&SignalWatcher::Watch, this);
}

SignalWatcher::~SignalWatcher() {
  if (thread_.joinable()) {
    const char byte = 0;
    [[maybe_unused]] ssize_t n = write(stop_[1], &byte, 1);
    thread_.join();
  }
  for (int fd : stop_)
    if (fd >= 0) close(fd);
}

void SignalWatcher::Watch() {
  for (;;) {
    pollfd fds[2] = {{stop_[0], POLLIN, 0}, {signals::WakeFd(), POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
    if (fds[0].revents || (fds[1].revents & (POLLERR | POLLNVAL))) return;
    if (fds[1].revents & POLLIN) {
      // Emptied here, or by Notice on the front end's thread: either way the
      // front end looks at what came.
      char buffer[64];
      while (read(fds[1].fd, buffer, sizeof buffer) > 0) {
      }
      wake_();
    }
  }
}

}  // namespace front
