#pragma once
// Test support: the whole program run on a headless PC with a key script
// until the keys run out or it ends.

#include "support/headless_pc.h"

namespace testing_support {

// Runs the program until it ends; returns the exit status it ended with
// (3 when the keys ran out while it waited for one).
int RunProgramOn(HeadlessPc& machine);

}  // namespace testing_support
