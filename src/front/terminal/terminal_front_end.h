#pragma once
// The terminal front end.

#include <memory>
#include <string>
#include <variant>

#include "front/common/front_end.h"
#include "front/common/options.h"

namespace front {

// Sets the terminal up (or, where it cannot show the screen, a plain-text
// fallback that reports a monochrome display). A terminal whose keys cannot
// be read, since standard input is something else, is refused before
// anything is written: why, in plain words.
std::variant<std::unique_ptr<FrontEnd>, std::string> MakeTerminalFrontEnd(const Options& options);

}  // namespace front
