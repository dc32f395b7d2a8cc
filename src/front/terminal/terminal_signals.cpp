/*
 * Turns signals into flags the program collects in its own time, and gives the terminal back when
 * it dies of one. Install saves the terminal modes and the reset text before it hooks a signal,
 * because a handler may need them at once. OnEnd and OnOther set a flag, then write a byte to the
 * pipe, which makes WakeupFd readable. Crash signals, and an end signal that finds another still
 * pending, go through DieOf.
 */
#include "front/terminal/terminal_signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "pc/files.h"

namespace front::terminal_signals {

namespace {
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr int kOtherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};

int wakeRead = -1, wakeWrite = -1;
volatile sig_atomic_t endSignal = 0, resized = 0, stopped = 0, continued = 0, screenActive = 0;
bool haveTermios = false;
struct termios savedTermios;
char resetBuffer[256];
size_t resetLength = 0;
struct sigaction previous[NSIG];
bool installed[NSIG];

void Wake() {
  if (wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(wakeWrite, &byte, 1);
  }
}

// The terminal as it was, from inside a signal handler.
void RestoreTerminal() {
  if (!screenActive) return;
  // Cleared first, so that a second signal on the way out does not restore again.
  screenActive = 0;
  if (haveTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
  if (resetLength > 0) [[maybe_unused]]
    ssize_t n = write(STDOUT_FILENO, resetBuffer, resetLength);
}

void DieOf(int sig) {
  RestoreTerminal();
  pc::RemoveUnfinishedRewrites();
  signal(sig, SIG_DFL);
  // The signal is blocked while its own handler runs, so this one stays pending and kills the
  // process when the handler returns.
  raise(sig);
}

void OnEnd(int sig) {
  // A second request while the first is still unnoticed: the program is stuck.
  if (endSignal != 0) DieOf(sig);
  endSignal = sig;
  Wake();
}

void OnOther(int sig) {
  if (sig == SIGWINCH)
    resized = 1;
  else if (sig == SIGTSTP)
    stopped = 1;
  else
    continued = 1;
  Wake();
}

void OnCrash(int sig) { DieOf(sig); }

void Handle(int sig, void (*handler)(int), bool keepIgnored) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(sig, nullptr, &previous[sig]) != 0) return;
  if (keepIgnored && previous[sig].sa_handler == SIG_IGN) return;  // e.g. started under nohup
  if (sigaction(sig, &action, nullptr) == 0) installed[sig] = true;
}

bool Take(volatile sig_atomic_t& flag) {
  const bool was = flag != 0;
  flag = 0;
  return was;
}
}  // namespace

void Install(const std::string& resetText) {
  resetLength = std::min(resetText.size(), sizeof resetBuffer);
  std::memcpy(resetBuffer, resetText.data(), resetLength);
  haveTermios = tcgetattr(STDIN_FILENO, &savedTermios) == 0;
  int fds[2];
  if (wakeRead < 0 && pipe(fds) == 0) {
    for (int fd : fds) {
      // Non-blocking at both ends: a handler must not hang on a full pipe, and DrainWakeups ends
      // when a read finds it empty.
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    wakeRead = fds[0], wakeWrite = fds[1];
  }
  for (int sig : kEndSignals) Handle(sig, OnEnd, true);
  for (int sig : kCrashSignals) Handle(sig, OnCrash, false);
  for (int sig : kOtherSignals) Handle(sig, OnOther, sig == SIGTSTP);
}

void Uninstall() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!installed[sig]) continue;
    sigaction(sig, &previous[sig], nullptr);
    installed[sig] = false;
  }
}

void SetScreenActive(bool active) { screenActive = active ? 1 : 0; }

int WakeupFd() { return wakeRead; }

// Call this before taking the flags: a signal that comes in between then leaves its byte for the
// next poll.
void DrainWakeups() {
  char buffer[64];
  while (wakeRead >= 0 && read(wakeRead, buffer, sizeof buffer) > 0) {
  }
}

int TakeEndSignal() {
  const int sig = endSignal;
  // From here a new end signal counts as a first request again and does not kill at once.
  endSignal = 0;
  return sig;
}
bool TakeResize() { return Take(resized); }
bool TakeStop() { return Take(stopped); }
bool TakeContinue() { return Take(continued); }

void StopSelf() {
  struct sigaction ours {};
  sigaction(SIGTSTP, nullptr, &ours);
  // Under OnOther the signal would only set a flag, so the default action is put in for the stop.
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // stops here until SIGCONT
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace front::terminal_signals
