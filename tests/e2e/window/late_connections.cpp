#include "e2e/window/late_connections.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <deque>
#include <list>
#include <optional>
#include <vector>

namespace e2e {

namespace {
using Clock = std::chrono::steady_clock;

// The address of display number `number` in Linux's abstract namespace,
// where Xlib looks first.
socklen_t DisplayAddress(const std::string& number, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::string path = "/tmp/.X11-unix/X" + number;
  path.copy(address.sun_path + 1, sizeof address.sun_path - 2);
  return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
}

int ConnectTo(const std::string& number) {
  sockaddr_un address;
  const socklen_t length = DisplayAddress(number, address);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n <= 0) return false;
    data += n, size -= size_t(n);
  }
  return true;
}

// One client's connection and the relay's own to the server.
struct Link {
  int client = -1, server = -1;
  bool late = false;
  std::deque<std::pair<Clock::time_point, std::string>> held;  // the client's bytes, not yet due
  bool clientEnded = false;
  ~Link() {
    for (int fd : {client, server})
      if (fd >= 0) close(fd);
  }
};
}  // namespace

LateConnections::LateConnections(const XServer& server, std::chrono::milliseconds late)
    : server_(server.display().substr(1)), late_(late) {
  if (!server.started() || pipe2(stop_, O_CLOEXEC) != 0) {
    failure_ = "no server to stand in front of";
    return;
  }
  // A display number nobody uses, from a range away from the test servers'.
  for (int number = 400 + getpid() % 100 * 5, tries = 0; tries < 100 && listener_ < 0; ++number, ++tries) {
    sockaddr_un address;
    const socklen_t length = DisplayAddress(std::to_string(number), address);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 8) == 0) {
      listener_ = fd;
      display_ = ":" + std::to_string(number);
    } else if (fd >= 0) {
      close(fd);
    }
  }
  if (listener_ < 0) {
    failure_ = "no free display number";
    return;
  }
  thread_ = std::thread(&LateConnections::Relay, this);
}

LateConnections::~LateConnections() {
  if (thread_.joinable()) {
    const char byte = 0;
    [[maybe_unused]] ssize_t n = write(stop_[1], &byte, 1);
    thread_.join();
  }
  for (int fd : {listener_, stop_[0], stop_[1]})
    if (fd >= 0) close(fd);
}

void LateConnections::Relay() {
  std::list<Link> links;
  int accepted = 0;
  for (;;) {
    std::vector<pollfd> fds = {{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    std::optional<Clock::time_point> due;
    for (Link& l : links) {
      fds.push_back({l.clientEnded ? -1 : l.client, POLLIN, 0});
      fds.push_back({l.server, POLLIN, 0});
      if (!l.held.empty() && (!due || l.held.front().first < *due)) due = l.held.front().first;
    }
    int timeout = -1;
    if (due)
      timeout = int(std::max<int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()).count()));
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) return;
    if (fds[0].revents) return;
    if (fds[1].revents & POLLIN) {
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      const int server = client >= 0 ? ConnectTo(server_) : -1;
      if (server >= 0) {
        Link& l = links.emplace_back();
        l.client = client, l.server = server, l.late = accepted++ > 0;
      } else if (client >= 0) {
        close(client);
      }
    }
    size_t i = 2;
    const Clock::time_point now = Clock::now();
    for (auto it = links.begin(); it != links.end(); i += 2) {
      Link& l = *it;
      bool ended = false;
      char buffer[65536];
      if (i < fds.size() && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = read(l.client, buffer, sizeof buffer);
        if (n > 0)
          l.held.emplace_back(l.late ? now + late_ : now, std::string(buffer, size_t(n)));
        else
          l.clientEnded = true;
      }
      if (i + 1 < fds.size() && (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = read(l.server, buffer, sizeof buffer);
        ended = n <= 0 || !WriteAll(l.client, buffer, size_t(n));
      }
      while (!ended && !l.held.empty() && l.held.front().first <= Clock::now()) {
        ended = !WriteAll(l.server, l.held.front().second.data(), l.held.front().second.size());
        l.held.pop_front();
      }
      // A client that has gone: the server is told once all it sent is there.
      if (l.clientEnded && l.held.empty()) ended = true;
      it = ended ? links.erase(it) : std::next(it);
    }
  }
}

}  // namespace e2e
