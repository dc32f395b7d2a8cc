#pragma once
// A working folder with a headless PC for the drawing-data tests, with the
// program's module-wide state reset as at start-up.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "pc/errors.h"
#include "runtime/error_trap.h"
#include "runtime/program_start.h"
#include "support/headless_pc.h"

namespace data_testing {

// Lines joined, each ended by CR LF.
inline std::string Dos(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) (text += line) += "\r\n";
  return text;
}

// The file a rewrite of `name` would leave behind if it was not cleaned up.
inline bool TempFileLeft(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with(".")) return true;
  return false;
}

class DataTest : public ::testing::Test {
 protected:
  DataTest() { drawstat::ResetProgramState(); }
  void Write(std::string_view name, std::string_view content) { dir_.Write(name, content); }
  std::string Read(std::string_view name) { return dir_.Read(name); }

  // Runs part of the program under the error trap as start-up arms it;
  // returns how the run ended (3: the keys ran out, e.g. at the trap's pause).
  int RunTrapped(const std::function<void()>& body) {
    return testing_support::RunWithKeys(m_, "", [&] {
      try {
        body();
      } catch (const pc::Failure& failure) {
        drawstat::ErrorTrap(failure.kind());
      }
    });
  }

  // The failure kind that `body` ends with, or 0.
  static int FailureOf(const std::function<void()>& body) {
    try {
      body();
    } catch (const pc::Failure& failure) {
      return failure.kind();
    }
    return 0;
  }

  testing_support::TempDir dir_;
  testing_support::HeadlessPc m_{dir_.path()};
};

}  // namespace data_testing
