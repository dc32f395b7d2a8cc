#include "front/common/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "pc/errors.h"
#include "pc/files.h"

namespace front::signals {

namespace {
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr int kListenedSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

// What the handlers note, taken by Notice.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> endSignal{0}, stopped{0}, continued{0}, resized{0};

int wakeRead = -1, wakeWrite = -1;
bool installed = false;
Listener* listener = nullptr;
// The actions found before ours, for the signals we took.
struct sigaction previous[NSIG];
bool taken[NSIG];

// Two copies of what a crash gives back: the program changes the one that
// is not in use and then switches, so a handler always reads a whole one.
struct CrashRestore {
  bool haveModes = false;
  struct termios modes {};
  size_t length = 0;
  char text[4096];
};
CrashRestore crashRestores[2];
std::atomic<int> crashInUse{0};
std::atomic<bool> terminalRestored{false};

void MakeWakePipe() {
  int fds[2];
  if (wakeRead >= 0 || pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeRead = fds[0], wakeWrite = fds[1];
}

void Wake() {
  if (wakeWrite < 0) return;
  const char byte = 1;
  [[maybe_unused]] ssize_t n = write(wakeWrite, &byte, 1);
}

void Drain() {
  char buffer[64];
  while (wakeRead >= 0 && read(wakeRead, buffer, sizeof buffer) > 0) {
  }
}

// A handler that was there before ours gets the signal too.
void Chain(int sig, siginfo_t* info, void* context) {
  const struct sigaction& before = previous[sig];
  if (before.sa_handler == SIG_DFL || before.sa_handler == SIG_IGN) return;
  if (before.sa_flags & SA_SIGINFO)
    before.sa_sigaction(sig, info, context);
  else
    before.sa_handler(sig);
}

// Inside a handler: the terminal as it was, once.
void RestoreTerminal() {
  if (terminalRestored.exchange(true)) return;
  const CrashRestore& r = crashRestores[crashInUse.load()];
  if (r.haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &r.modes);
  if (r.length > 0) [[maybe_unused]]
    ssize_t n = write(STDOUT_FILENO, r.text, r.length);
}

// Inside a handler: the process dies of `sig` as soon as the handler returns.
void DieOf(int sig) {
  RestoreTerminal();
  pc::RemoveUnfinishedRewrites();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(sig, &fallback, nullptr);
  raise(sig);
}

void OnEnd(int sig, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  // A second one while the first is still unnoticed: the program does not
  // get to a step, and nothing will unwind.
  if (endSignal.load() != 0) {
    DieOf(sig);
    return;
  }
  endSignal.store(sig);
  Wake();
  Chain(sig, info, context);
  errno = savedErrno;
}

void OnCrash(int sig, siginfo_t* info, void*) {
  // A fault of an instruction (si_code > 0) comes again when the handler
  // returns, then under the action found before ours: a sanitizer's report,
  // a core dump. A crash signal sent from outside kills as its default does.
  if (info && info->si_code > 0 && sig != SIGQUIT && sig != SIGABRT) {
    RestoreTerminal();
    pc::RemoveUnfinishedRewrites();
    sigaction(sig, &previous[sig], nullptr);
    return;
  }
  DieOf(sig);
}

void OnListened(int sig, siginfo_t*, void*) {
  const int savedErrno = errno;
  (sig == SIGTSTP ? stopped : sig == SIGCONT ? continued : resized).store(1);
  Wake();
  errno = savedErrno;
}

void Take(int sig, void (*handler)(int, siginfo_t*, void*), bool keepIgnored) {
  if (taken[sig] || sigaction(sig, nullptr, &previous[sig]) != 0) return;
  if (keepIgnored && previous[sig].sa_handler == SIG_IGN) return;  // e.g. started under nohup
  struct sigaction action {};
  if (handler) {
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
  } else {
    action.sa_handler = SIG_IGN;
  }
  sigemptyset(&action.sa_mask);
  if (sigaction(sig, &action, nullptr) == 0) taken[sig] = true;
}

void GiveBack(int sig) {
  if (!taken[sig]) return;
  sigaction(sig, &previous[sig], nullptr);
  taken[sig] = false;
}

// Stops the process as SIGTSTP would have; returns once it is continued.
void StopSelf() {
  struct sigaction ours {};
  sigaction(SIGTSTP, nullptr, &ours);
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

template <typename Change>
void ChangeCrashRestore(Change change) {
  const int inUse = crashInUse.load();
  CrashRestore& next = crashRestores[1 - inUse];
  next = crashRestores[inUse];
  change(next);
  crashInUse.store(1 - inUse);
}
}  // namespace

void Install() {
  if (installed) return;
  MakeWakePipe();
  for (int sig : kEndSignals) Take(sig, OnEnd, true);
  for (int sig : kCrashSignals) Take(sig, OnCrash, true);
  Take(SIGXFSZ, nullptr, false);
  installed = true;
}

void Uninstall() {
  Listen(nullptr);
  for (int sig : kEndSignals) GiveBack(sig);
  for (int sig : kCrashSignals) GiveBack(sig);
  GiveBack(SIGXFSZ);
  installed = false;
}

void Listen(Listener* l) {
  listener = l;
  if (l) {
    MakeWakePipe();
    for (int sig : kListenedSignals) Take(sig, OnListened, sig == SIGTSTP);
  } else {
    for (int sig : kListenedSignals) GiveBack(sig);
    stopped = continued = resized = 0;
  }
}

void Notice() {
  Drain();  // before the notes are read, so that no wake-up is lost
  NoticeEnd();
  if (!listener) return;
  if (stopped.exchange(0)) {
    listener->Stopping();
    StopSelf();
    continued = 0;  // the continue that ended this stop
    listener->Continued();
  }
  if (continued.exchange(0)) listener->Continued();
  if (resized.exchange(0)) listener->Resized();
}

int WakeFd() {
  MakeWakePipe();
  return wakeRead;
}

bool EndCame() { return endSignal.load() != 0; }

void NoticeEnd() {
  if (const int sig = endSignal.exchange(0)) throw pc::ProgramEnd{128 + sig, sig};
}

void SetCrashModes(const struct termios* modes) {
  ChangeCrashRestore([&](CrashRestore& r) {
    r.haveModes = modes != nullptr;
    if (modes) r.modes = *modes;
  });
}

void SetCrashText(std::string_view text) {
  ChangeCrashRestore([&](CrashRestore& r) {
    r.length = std::min(text.size(), sizeof r.text);
    if (r.length > 0) std::memcpy(r.text, text.data(), r.length);
  });
}

}  // namespace front::signals
