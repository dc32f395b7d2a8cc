#include "front/terminal/terminal_front_end.h"

#include "front/headless/headless_front_end.h"

namespace front {

// Placeholder until the ncurses front end lands.
std::unique_ptr<FrontEnd> MakeTerminalFrontEnd() { return std::make_unique<HeadlessFrontEnd>(); }

}  // namespace front
