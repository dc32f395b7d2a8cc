#pragma once
// Test support: a temporary working folder, and the program run on a
// headless PC with a key script until the keys run out or it ends.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "front/headless/headless_front_end.h"
#include "pc/pc.h"

namespace testing_support {

// A fresh folder under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void Write(std::string_view name, std::string_view content) const;
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // Copies the named installation files from the repository's data folder
  // (all of them that exist when none are named).
  void Install(std::initializer_list<std::string_view> names = {}) const;

 private:
  std::filesystem::path path_;
};

// A headless PC in a folder, installed as the machine of the run.
class HeadlessPc {
 public:
  explicit HeadlessPc(const std::filesystem::path& directory,
                      pc::DisplayKind display = pc::DisplayKind::kVga);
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

// Runs the program until it ends; returns the exit status it ended with
// (3 when the keys ran out while it waited for one).
int RunProgramOn(HeadlessPc& machine);

// Runs `body` (part of the program) with the keys of `script`; returns the
// ProgramEnd status, or -1 when the body returned by itself.
int RunWithKeys(HeadlessPc& machine, std::string_view script, const std::function<void()>& body);

}  // namespace testing_support
