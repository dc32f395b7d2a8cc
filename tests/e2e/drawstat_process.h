#pragma once
// The built program started in a folder as a process of its own, for tests
// that signal, kill or limit it.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Starts drawstat with `args` in `dir`, under a file-size limit (bytes) if
// given; standard output and error go to output.txt there.
pid_t StartDrawstat(const std::filesystem::path& dir, const std::vector<std::string>& args,
                    std::optional<uint64_t> fileSizeLimit = std::nullopt);
// The wait status once it has ended, or nothing when it is still running
// after `limit` (it is then killed).
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(60));

// The names in `dir` of the temporary files of rewrites.
std::vector<std::string> TemporaryFiles(const std::filesystem::path& dir);

}  // namespace e2e
