// The web build's check of lists opened in the page: the program's own
// readers on them, in a folder of their own and on a PC of their own, before
// they replace anything. The page calls it in an instance of the module
// that runs no program (site/program.js); the build exports it.

#include <exception>
#include <string>

#include "data/list_check.h"
#include "pc/errors.h"
#include "pc/host.h"
#include "pc/pc.h"

// The refusal of the lists in /check, in the program's words; empty when a
// run would take them.
extern "C" const char* drawstat_check_lists() {
  static std::string refusal;
  refusal.clear();
  pc::NullHost host;
  pc::PcOptions options;
  options.directory = "/check";
  pc::Pc machine(host, options);
  pc::MachineScope scope(machine);
  try {
    drawstat::CheckLists();
  } catch (const std::exception& e) {
    refusal = e.what();
  }
  return refusal.c_str();
}
