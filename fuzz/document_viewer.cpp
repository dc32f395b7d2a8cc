// Documents come from the user's folder: any bytes, however long their lines,
// must show, scroll and print without a crash or an unbounded read.
#include "viewer/document_viewer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "front/common/key_script.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/program_start.h"
#include "runtime/shared_state.h"

namespace {
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    char pattern[] = "/tmp/drawstat-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    return std::filesystem::path(made ? made : "/tmp");
  }();
  return folder;
}

void Run(const std::string& keys) {
  pc::NullHost host;
  pc::PcOptions options;
  options.directory = Folder();
  options.printer = "/dev/null";
  pc::Pc machine(host, options);
  pc::MachineScope scope(machine);
  machine.keyboard().SetScript(std::get<std::deque<pc::Key>>(front::ParseKeyScript(keys)));
  drawstat::ResetProgramState();
  drawstat::ScreenSetup();
  try {
    drawstat::ShowHelpFile();
  } catch (const pc::ProgramEnd&) {
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(Folder() / "Drawstat.hlp", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  Run("{End}{PgUp}{Down}{Up}{PgDn}{Home}{Esc}");
  Run("p{Enter}");
  return 0;
}
