#pragma once
// The terminal front end.

#include <memory>

#include "front/common/front_end.h"
#include "front/common/options.h"

namespace front {

// Sets the terminal up (or, where it cannot show the screen, a plain-text
// fallback that reports a monochrome display).
std::unique_ptr<FrontEnd> MakeTerminalFrontEnd(const Options& options);

}  // namespace front
