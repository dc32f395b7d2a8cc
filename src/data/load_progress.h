#pragma once
// A long load calls its progress step now and then, so that the caller can
// show how far it has got. The step is also a step of the PC, where the help
// key is noticed.

#include <functional>

namespace drawstat {

using LoadProgress = std::function<void()>;

// A step that shows nothing: the PC's step alone.
void StepOnly();

}  // namespace drawstat
