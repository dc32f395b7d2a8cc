#pragma once
// A headless run of the program on the benchmarks' copy of the installation
// files, typing a key script to its end.

#include <deque>
#include <string>
#include <variant>

#include "front/common/key_script.h"
#include "front/headless/headless_front_end.h"
#include "installation.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/program_start.h"
#include "shell/program.h"

namespace bench_support {

class TypedRun {
 public:
  // The PC, its clock fixed, with `keys` to type.
  explicit TypedRun(const std::string& keys) : machine_(host_, Options()), scope_(machine_) {
    drawstat::ResetProgramState();
    machine_.keyboard().SetScript(std::get<std::deque<pc::Key>>(front::ParseKeyScript(keys)));
  }
  // The program, until its keys have run out.
  void Run() {
    try {
      drawstat::RunProgram();
    } catch (const pc::ProgramEnd&) {
    }
  }
  pc::Pc& machine() { return machine_; }

 private:
  static pc::PcOptions Options() {
    pc::PcOptions options;
    options.directory = Installation::Folder();
    options.clock = 3600;
    return options;
  }

  front::HeadlessFrontEnd host_;
  pc::Pc machine_;
  pc::MachineScope scope_;
};

}  // namespace bench_support
