#pragma once
// How a device marks a step of the program: the PC then notices the help
// key and now and then lets its front end show the screen. The devices know
// only this, not the PC they are part of.

namespace pc {

class StepHook {
 public:
  virtual void Step() = 0;

 protected:
  ~StepHook() = default;
};

}  // namespace pc
