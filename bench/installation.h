#pragma once
// A copy of the installation files for the benchmarks of the program's
// screens, for the files the program writes; removed at the end.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace bench_support {

class Installation {
 public:
  static const std::filesystem::path& Folder() {
    static const Installation installation;
    return installation.folder_;
  }
  ~Installation() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  Installation() : folder_(std::filesystem::temp_directory_path() / ("drawstat-bench-" + std::to_string(getpid()))) {
    std::filesystem::copy(std::filesystem::path(DRAWSTAT_SOURCE_DIR) / "data", folder_,
                          std::filesystem::copy_options::recursive);
  }
  std::filesystem::path folder_;
};

}  // namespace bench_support
