#pragma once
// The PC for fuzz targets that read files: one headless PC for the whole
// run, on a folder of its own that is removed at exit. Each input is
// written there as the files it stands for.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "front/headless/headless_front_end.h"
#include "pc/pc.h"
#include "runtime/program_start.h"

namespace fuzzing {

class FuzzPc {
 public:
  static FuzzPc& Get() {
    static FuzzPc pc;
    return pc;
  }
  // A fresh start of the program's state, the keys of a script, nothing waiting.
  pc::Pc& Start(std::deque<pc::Key> keys = {}) {
    drawstat::ResetProgramState();
    pc_.keyboard().Flush();
    pc_.keyboard().SetScript(std::move(keys));
    return pc_;
  }
  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(dir_ / std::string(name), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  FuzzPc() : dir_(MakeFolder()), pc_(frontEnd_, Options(dir_)), scope_(pc_) {
    std::atexit([] { std::filesystem::remove_all(Get().dir_); });
  }
  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "drawstat-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }
  static pc::PcOptions Options(const std::filesystem::path& dir) {
    pc::PcOptions o;
    o.directory = dir;
    o.clock = 43200;
    return o;
  }
  std::filesystem::path dir_;
  front::HeadlessFrontEnd frontEnd_;
  pc::Pc pc_;
  pc::MachineScope scope_;
};

}  // namespace fuzzing
