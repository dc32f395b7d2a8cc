#pragma once
// The built programs run in a folder, their output kept apart by stream.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/temp_dir.h"

namespace report_testing {

struct Run {
  int status = -1;
  std::string out, err;
};

// Runs `command` (a shell command line) in `dir`; standard output and error
// go to files of a folder of their own, so that `dir` sees only what the
// command itself writes.
inline Run RunIn(const testing_support::TempDir& dir, const std::string& command) {
  const testing_support::TempDir streams;
  const std::string line = "cd '" + dir.path().string() + "' && " + command + " >'" +
                           (streams.path() / "out").string() + "' 2>'" + (streams.path() / "err").string() +
                           "' </dev/null";
  const int status = std::system(line.c_str());
  Run r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = streams.Read("out");
  r.err = streams.Read("err");
  return r;
}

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
