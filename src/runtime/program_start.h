#pragma once
// Module-wide state starts afresh with every run of the program: each module
// with such state registers how to reset it, and the start-up runs them all.

namespace drawstat {

struct AtProgramStart {
  explicit AtProgramStart(void (*reset)());
};

// Runs every registered reset (start-up does this first).
void ResetProgramState();

}  // namespace drawstat
