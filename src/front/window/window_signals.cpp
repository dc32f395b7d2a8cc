/*
 * Turns process signals into SDL events through one pipe at file scope, which the handler needs
 * because it is given no object. Pipe and thread exist before any handler is installed, and the
 * former handlers are back before the thread is told to stop.
 */
#include "front/window/window_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace front {

namespace {
constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};
int pipeFds[2] = {-1, -1};

void OnSignal(int sig) {
  // write may change errno, which the interrupted code may be about to test.
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(sig);
  [[maybe_unused]] ssize_t n = write(pipeFds[1], &byte, 1);
  errno = saved;
}

void Watch(Uint32 eventType) {
  for (;;) {
    unsigned char byte = 0;
    const ssize_t n = read(pipeFds[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || byte == 0) return;  // 0: the window is closing
    SDL_Event event{};
    event.type = eventType;
    event.user.code = byte;
    SDL_PushEvent(&event);
  }
}
}  // namespace

WindowSignals::WindowSignals(Uint32 eventType) {
  if (eventType == Uint32(-1) || pipe2(pipeFds, O_CLOEXEC) != 0) return;
  watcher_ = std::thread(Watch, eventType);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous_[i]);
  installed_ = true;
}

WindowSignals::~WindowSignals() {
  if (!installed_) return;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  // No watched signal is number 0, so this byte can only mean stop; the thread reads the pipe
  // until joined, hence the closes come last.
  const unsigned char stop = 0;
  [[maybe_unused]] ssize_t n = write(pipeFds[1], &stop, 1);
  watcher_.join();
  close(pipeFds[0]), close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

}  // namespace front
