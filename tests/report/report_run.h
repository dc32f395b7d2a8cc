#pragma once
// The built programs run in a folder, their output kept apart by stream.

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/shell_run.h"
#include "support/temp_dir.h"

namespace report_testing {

using testing_support::Run;
using testing_support::RunIn;

inline Run Report(const testing_support::TempDir& dir, const std::string& args) {
  return RunIn(dir, "'" DRAWSTAT_REPORT_BINARY "' " + args);
}

inline Run Program(const testing_support::TempDir& dir, const std::string& args) {
  return RunIn(dir, "'" DRAWSTAT_BINARY "' " + args);
}

// The names and sizes of the files of a folder.
inline std::set<std::pair<std::string, uintmax_t>> Listing(const std::filesystem::path& dir) {
  std::set<std::pair<std::string, uintmax_t>> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    files.insert({entry.path().filename().string(), entry.is_regular_file() ? entry.file_size() : 0});
  return files;
}

inline bool HavePython() { return std::system("python3 -c pass >/dev/null 2>&1") == 0; }

}  // namespace report_testing
