/*
 * Notes an end signal in a flag and turns it into a ProgramEnd exception at the next GatherKeys or
 * Idle, where throwing is possible as it is not in a signal handler. The flag and the saved
 * actions are shared by the whole process.
 */
#include "front/common/end_signals.h"

#include <csignal>

#include "pc/errors.h"
#include "pc/files.h"

namespace front {

namespace {
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t pendingSignal = 0;
struct sigaction previousEnd[std::size(kEndSignals)];
struct sigaction previousFileSize;

void OnEnd(int sig) {
  if (pendingSignal != 0) {
    // Still unnoticed: the program does not get to a step. Nothing will
    // unwind, so the rewrites' temporary files go here.
    pc::RemoveUnfinishedRewrites();
    // The signal is blocked while its handler runs, so the raised one acts on return, by then with
    // the default action.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  pendingSignal = sig;
}

void EndIfSignalled() {
  if (const int sig = pendingSignal) {
    // Cleared first, so that a later step does not throw again. SIGINT, number 2, gives exit
    // status 130.
    pendingSignal = 0;
    throw pc::ProgramEnd{128 + sig, sig};
  }
}
}  // namespace

EndOnSignal::~EndOnSignal() { Uninstall(); }

void EndOnSignal::Install() {
  // A second pass would save OnEnd itself as the previous action.
  if (installed_) return;
  struct sigaction action {};
  action.sa_handler = OnEnd;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kEndSignals); ++i) {
    sigaction(kEndSignals[i], nullptr, &previousEnd[i]);
    // A signal ignored when the run began (nohup) stays ignored.
    if (previousEnd[i].sa_handler != SIG_IGN) sigaction(kEndSignals[i], &action, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &previousFileSize);
  installed_ = true;
}

void EndOnSignal::Uninstall() {
  if (!installed_) return;
  for (size_t i = 0; i < std::size(kEndSignals); ++i) sigaction(kEndSignals[i], &previousEnd[i], nullptr);
  sigaction(SIGXFSZ, &previousFileSize, nullptr);
  installed_ = false;
}

void EndOnSignal::Attach(pc::Video& video) {
  // Installed before the inner front end attaches and removed after it finishes, so handlers of
  // its own nest inside these.
  Install();
  inner_->Attach(video);
}

void EndOnSignal::Finish() {
  inner_->Finish();
  Uninstall();
}

void EndOnSignal::GatherKeys(pc::Keyboard& keyboard, bool block) {
  EndIfSignalled();
  inner_->GatherKeys(keyboard, block);
}

void EndOnSignal::Idle(pc::Keyboard& keyboard) {
  EndIfSignalled();
  inner_->Idle(keyboard);
}

}  // namespace front
