#pragma once
// Test support: a headless PC in a folder, fed by a key script.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "front/headless/headless_front_end.h"
#include "pc/pc.h"
#include "support/temp_dir.h"

namespace testing_support {

// A headless PC in a folder, installed as the machine of the run.
class HeadlessPc {
 public:
  explicit HeadlessPc(const std::filesystem::path& directory, pc::DisplayKind display = pc::DisplayKind::kVga);
  pc::Pc& pc() { return pc_; }
  pc::Video& video() { return pc_.video(); }
  // Adds keys (key-script notation) to the script the program reads.
  void Type(std::string_view script);

  // The text of row `row` (1-based) from `col` for `length` cells, as code page 437 bytes.
  std::string Text(int row, int col = 1, int length = -1);
  // The attribute (text modes) of a cell.
  uint8_t Attr(int row, int col) { return pc_.video().CellAt(row, col).attr; }
  std::string Dump();

 private:
  front::HeadlessFrontEnd frontEnd_;
  pc::Pc pc_;
  pc::MachineScope scope_;
};

// Runs `body` (part of the program) with the keys of `script`; returns the
// ProgramEnd status, or -1 when the body returned by itself.
int RunWithKeys(HeadlessPc& machine, std::string_view script, const std::function<void()>& body);

}  // namespace testing_support
