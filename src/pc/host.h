#pragma once
// What the stand-in PC asks of the front end that presents it.

#include <chrono>
#include <vector>

namespace pc {

class Keyboard;

// One tone of the speaker; frequency 0 is a rest.
struct Tone {
  double hertz = 0;
  double seconds = 0;
};

class Host {
 public:
  virtual ~Host() = default;
  // The program reads the keyboard and nothing is queued. Move whatever input
  // is at hand into `keyboard`; with `block`, return only once a key has been
  // delivered (or throw ProgramEnd). A blocking gather must not spin.
  virtual void GatherKeys(Keyboard& keyboard, bool block) = 0;
  // Called now and then while the program works: refresh the display when it
  // is due, take pending input without waiting.
  virtual void Idle(Keyboard& keyboard) = 0;
  // Sound a sequence of tones (a beep is one tone). May return at once.
  virtual void Sound(const std::vector<Tone>& tones) = 0;
  // The program lets time pass: show the screen, then until `until` take
  // input into `keyboard` as it comes, blocking without spinning (or throw
  // ProgramEnd). Return early once the help key has fired
  // (Keyboard::helpFired). A host whose time is not the real one (headless)
  // returns at once.
  virtual void Pause(Keyboard& keyboard, std::chrono::steady_clock::time_point until) = 0;
  // Becomes readable when the host has something the program must look at
  // at once (a signal that ends the run): a device that waits for the
  // outside world (the printer) watches it, and calls Idle when it is. -1
  // for none.
  virtual int WakeFd() { return -1; }
};

// A host with no input and no display, for unit tests of the PC itself.
class NullHost : public Host {
 public:
  void GatherKeys(Keyboard&, bool block) override;
  void Idle(Keyboard&) override {}
  void Sound(const std::vector<Tone>&) override {}
  void Pause(Keyboard&, std::chrono::steady_clock::time_point) override {}
};

}  // namespace pc
