#pragma once
// How every front end that shows the screen waits and presents it: the
// program's calls of its host (a wait for a key, a pause, a moment while it
// works) go through this one loop, and the front end fills in what is its
// own: where its input and its wake-ups come from, how it shows the screen,
// what else it looks after once a frame, and its clock.
// The frames are paced as frame_pacer.h says: at once when the program waits,
// while it works once a change is a frame old. Input is taken at every
// wake-up, and while the program works once a frame. Each wake-up and each
// moment of work acts on the signals that came (signals::Notice).
// Pure but for that: the parts may be fakes with a clock of their own.

#include <chrono>
#include <optional>

#include "front/common/frame_pacer.h"

namespace pc {
class Keyboard;
}

namespace front {

class WaitLoop {
 public:
  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;

  // What a front end puts into the loop.
  class Parts {
   public:
    virtual Time Now() const = 0;
    // Moves the input at hand into `keyboard`, without waiting; the number of keys delivered.
    virtual int TakeInput(pc::Keyboard& keyboard) = 0;
    // Whether what shows differs from what should show (the screen, a blink, a lost picture).
    virtual bool Changed(Time now) const = 0;
    // Shows the screen as it is, where it has changed.
    virtual void Present(Time now) = 0;
    // Once a frame while the program works: what the front end looks after
    // besides the screen and the input.
    virtual void Tend(Time) {}
    // The program waits for a key: what it drew is complete.
    virtual void Settled() {}
    // When the front end must wake for its own sake (a blink, the end of an
    // escape sequence, the speaker); none when only input wakes it.
    virtual std::optional<Time> NextWake(Time now) = 0;
    // Sleeps until input or a signal comes, or `until` (none: no limit).
    // Spurious wake-ups are fine; spinning is not.
    virtual void Sleep(std::optional<Time> until) = 0;
    // No key will ever come: a wait for one ends the run.
    virtual bool InputEnded() const { return false; }

   protected:
    ~Parts() = default;
  };

  explicit WaitLoop(Parts& parts) : parts_(parts) {}

  // As pc::Host has them.
  void GatherKeys(pc::Keyboard& keyboard, bool block);
  void Pause(pc::Keyboard& keyboard, Time until);
  void Idle(pc::Keyboard& keyboard);

 private:
  void Show(Time now);
  void Working(pc::Keyboard& keyboard, Time now, bool takeInput);

  Parts& parts_;
  FramePacer pacer_;
  std::optional<Time> nextLook_;  // the next look after input and the rest while the program works
};

// The earlier of two moments, where either may be none.
std::optional<WaitLoop::Time> Earliest(std::optional<WaitLoop::Time> a, std::optional<WaitLoop::Time> b);

}  // namespace front
