#pragma once
// The built program started in a folder as a process of its own, for tests
// that signal, kill or limit it.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct ProcessOptions {
  std::optional<uint64_t> fileSizeLimit;                         // bytes
  std::vector<std::pair<std::string, std::string>> environment;  // set in the process
  bool ignoreHangUp = false;                                     // started as nohup starts it
  // Standard input, output and error on this terminal device (not its
  // controlling terminal), instead of /dev/null and output.txt.
  std::string terminal;
  std::string output = "output.txt";  // in the folder, when no terminal is given
};

// Starts drawstat with `args` in `dir`; standard output and error go to
// a file there (output.txt) unless a terminal is given.
pid_t StartDrawstat(const std::filesystem::path& dir, const std::vector<std::string>& args,
                    const ProcessOptions& options = {});
// The wait status once it has ended, or nothing when it is still running
// after `limit` (it is then killed).
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(60));

// User and system time of a process, in clock ticks.
long CpuTicks(pid_t pid);

// The names in `dir` of the temporary files of rewrites.
std::vector<std::string> TemporaryFiles(const std::filesystem::path& dir);

}  // namespace e2e
