// drawstat in a browser tab: the program on the stand-in PC, shown by the
// web front end. The page passes the options (the keys and the clock of its
// address, the folder and the printer it keeps) as the arguments.

#include <exception>
#include <string>
#include <variant>

#include "front/common/key_script.h"
#include "front/common/options.h"
#include "front/web/web_front_end.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  front::WebFrontEnd page;
  auto parsed = front::ParseOptions(argc, argv);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    page.Ended(2, *error);
    return 2;
  }
  const front::Options& options = std::get<front::Options>(parsed);
  std::deque<pc::Key> script;
  if (options.keys) {
    auto keys = front::ParseKeyScript(*options.keys);
    if (auto* error = std::get_if<std::string>(&keys)) {
      page.Ended(2, *error);
      return 2;
    }
    script = std::get<std::deque<pc::Key>>(keys);
  }

  pc::PcOptions pcOptions;
  pcOptions.display = page.display();
  if (options.folder) pcOptions.directory = *options.folder;
  pcOptions.clock = options.clock;
  pcOptions.printer = options.printer;
  pc::Pc machine(page, pcOptions);
  pc::MachineScope scope(machine);
  machine.keyboard().SetScript(std::move(script));

  pc::ProgramEnd end;
  std::string failure;
  page.Attach(machine.video());
  try {
    drawstat::RunProgram();
  } catch (const pc::ProgramEnd& e) {
    end = e;
  } catch (const std::exception& e) {
    failure = e.what();
    end.status = 1;
  }
  page.Finish();
  page.Ended(end.status, failure.empty() ? end.message : failure);
  return end.status;
}
