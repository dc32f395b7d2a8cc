#pragma once
// What the stand-in PC asks of the front end that presents it.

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
};

// A host with no input and no display, for unit tests of the PC itself.
class NullHost : public Host {
 public:
  void GatherKeys(Keyboard&, bool block) override;
  void Idle(Keyboard&) override {}
  void Sound(const std::vector<Tone>&) override {}
};

}  // namespace pc
