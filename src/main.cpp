// drawstat: the program on the stand-in PC, presented by the front end that
// its options choose among those built in.

#include <iostream>

#include "front/headless/headless_front_end.h"
#include "front/terminal/terminal_front_end.h"
#ifdef DRAWSTAT_WINDOW
#include "front/window/window_front_end.h"
#endif
#include "run/run_drawstat.h"

namespace {
drawstat::FrontEndOrRefusal ChooseFrontEnd(const front::Options& options) {
  if (options.display == front::Display::kHeadless) return std::make_unique<front::HeadlessFrontEnd>();
  if (options.display == front::Display::kWindow) {
#ifdef DRAWSTAT_WINDOW
    std::string error;
    if (auto window = front::MakeWindowFrontEnd(error)) return window;
    return drawstat::Refusal{error};
#else
    return drawstat::Refusal{"this build has no window (it was built without SDL2); use --display=terminal"};
#endif
  }
  auto made = front::MakeTerminalFrontEnd(options);
  if (auto* problem = std::get_if<std::string>(&made)) return drawstat::Refusal{*problem, false};
  return std::move(std::get<std::unique_ptr<front::FrontEnd>>(made));
}
}  // namespace

int main(int argc, char** argv) {
  drawstat::StreamTeller teller(std::cout, std::cerr);
  return drawstat::RunDrawstat(argc, argv, ChooseFrontEnd, teller);
}
