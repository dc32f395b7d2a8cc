// drawstat in a browser tab: the program on the stand-in PC, shown by the
// web front end. The page passes the options (the keys and the clock of its
// address, the folder and the printer it keeps) as the arguments, and shows
// how the run ended.

#include <iostream>
#include <string>

#include "front/web/web_front_end.h"
#include "run/run_drawstat.h"

namespace {
// The page shows one line at the end: the one that says why.
class PageTeller : public drawstat::Teller {
 public:
  std::string Answer(std::string_view text, std::string_view) override {
    std::cout << text << std::flush;  // the browser's console
    return {};
  }
  void Say(std::string_view line, bool) override {
    if (said.empty()) said = line;
  }
  std::string said;
};
}  // namespace

int main(int argc, char** argv) {
  PageTeller teller;
  const int status = drawstat::RunDrawstat(
      argc, argv, [](const front::Options&) { return std::make_unique<front::WebFrontEnd>(); }, teller);
  front::WebFrontEnd::Ended(status, teller.said);
  return status;
}
