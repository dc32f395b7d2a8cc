#pragma once
// Signals while the terminal is in screen mode. Handlers only set flags and
// wake the input loop through a pipe; a crash restores the terminal from
// inside its handler (async-signal-safe calls only) and dies as it would have.

#include <string>

namespace front::terminal_signals {

// Installs the handlers (before curses starts, so that it installs none of
// its own). `resetText` is written to the terminal after a crash; the
// terminal modes saved now are put back then.
void Install(const std::string& resetText);
// Puts back the handlers that were there before.
void Uninstall();
// Whether a crash should restore the terminal (only while curses runs).
void SetScreenActive(bool active);

// The read end of the wake-up pipe, for poll(); DrainWakeups empties it.
int WakeupFd();
void DrainWakeups();

// Pending events, each taken (and cleared) by its call.
int TakeEndSignal();  // SIGINT, SIGTERM or SIGHUP, else 0
bool TakeResize();
bool TakeStop();      // SIGTSTP
bool TakeContinue();  // SIGCONT

// Stops the process as SIGTSTP would have and returns once it is continued.
void StopSelf();

}  // namespace front::terminal_signals
