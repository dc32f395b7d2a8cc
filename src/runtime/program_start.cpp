/*
 * Keeps a list of reset functions and runs them in registration order.
 */
#include "runtime/program_start.h"

#include <vector>

namespace drawstat {

namespace {
std::vector<void (*)()>& Resets() {
  // Built on the first call, so static objects in other files can register in whatever order they
  // are constructed.
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

AtProgramStart::AtProgramStart(void (*resetModule)()) { Resets().push_back(resetModule); }

void ResetProgramState() {
  for (auto resetModule : Resets()) resetModule();
}

}  // namespace drawstat
