#pragma once
// The signals of a run, for every front end. The handlers only note what
// came and wake the front end (a byte into a pipe); the front end acts on it
// at its next wake-up or step, through Notice, on its own thread:
// - SIGINT, SIGTERM, SIGHUP end the run in order: Notice throws ProgramEnd
//   with 128 + the signal, everything unwinds (a rewrite drops its temporary
//   file, the terminal is given back), and main dies of the signal once the
//   display is restored. A second one before the first was noticed means the
//   program is stuck: the terminal is put back, the temporary files of the
//   rewrites are removed and the process dies at once.
// - SIGTSTP, SIGCONT, SIGWINCH go to the front end that listens (the
//   terminal): it leaves the screen, the process stops, it comes back.
// - SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT put the terminal back
//   (as SetCrashModes and SetCrashText say, from inside the handler) and
//   remove the temporary files before the process dies of the signal.
// - SIGXFSZ is ignored: a write past the file-size limit fails like a full disk.
// A signal that ends or stops the process and was ignored when the run
// began (nohup) stays ignored. The actions found are kept: a handler that
// was there before ours is called after ours, and Uninstall puts them back.

#include <termios.h>

#include <string_view>

namespace front::signals {

// --- main, around the run ---
// Installs the handlers of the end and crash signals and ignores SIGXFSZ;
// a second call does nothing.
void Install();
// Puts back the actions found by Install (and by Listen).
void Uninstall();

// --- the front ends ---
// What a front end does about job control and resizes. Called by Notice.
class Listener {
 public:
  // Ctrl-Z: leave the screen; the process stops when this returns.
  virtual void Stopping() = 0;
  // The process goes on after a stop (Ctrl-Z, or SIGSTOP from outside).
  virtual void Continued() = 0;
  virtual void Resized() = 0;

 protected:
  ~Listener() = default;
};
// From now on SIGTSTP, SIGCONT and SIGWINCH are taken and told to
// `listener`; nullptr gives them back their actions of before.
void Listen(Listener* listener);

// Acts on the signals that came since the last call: throws ProgramEnd
// for an end signal, else tells the listener of a stop (and stops the
// process in between), a continue or a resize. Call it on every wake-up of
// a wait and between steps of the program.
void Notice();
// Becomes readable when a signal comes (for poll); Notice empties it.
int WakeFd();
// For a wait in the middle of a step, where the listener must not be told
// anything (a write to the terminal): whether an end signal has come, and
// the end of the run for it (throws ProgramEnd; nothing when none came).
bool EndCame();
void NoticeEnd();

// What a crash gives back to the terminal: the terminal modes of standard
// input (nullptr: none to put back), and the bytes then written to standard
// output (empty: none). Either may change at any time from the program's
// thread; a crash sees the one or the other, whole.
void SetCrashModes(const struct termios* modes);
void SetCrashText(std::string_view text);

}  // namespace front::signals
