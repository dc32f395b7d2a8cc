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
// The folder the document is written to, removed when the run ends.
struct Folder {
  Folder() {
    char pattern[] = "/tmp/drawstat-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) std::abort();
    path = made;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};
const Folder folder;

void Run(const std::string& keys) {
  pc::NullHost host;
  pc::PcOptions options;
  options.directory = folder.path;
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
  std::ofstream(folder.path / "Drawstat.hlp", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  Run("{End}{PgUp}{Down}{Up}{PgDn}{Home}{Esc}");
  Run("p{Enter}");
  return 0;
}
