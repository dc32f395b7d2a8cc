/*
 * Makes a uniquely named folder under the system's temporary directory when an object is built and
 * deletes it with its contents when the object goes. In between, files are written, read and
 * looked up by names relative to that folder, and Install copies files into it from the source
 * tree's data folder.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() /
            ("drawstat-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    // False means the name is taken, so the loop draws another number and does not share a folder
    // already there; a real failure throws.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // With ec a failed removal is not thrown, as an exception leaving a destructor would end the
  // program.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(std::string_view name, std::string_view content) const {
  std::ofstream out(path_ / std::string(name), std::ios::binary);
  out << content;
}

std::string TempDir::Read(std::string_view name) const {
  std::ifstream in(path_ / std::string(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempDir::Exists(std::string_view name) const { return std::filesystem::exists(path_ / std::string(name)); }

void TempDir::Install(std::initializer_list<std::string_view> names) const {
  const std::filesystem::path data = std::filesystem::path(DRAWSTAT_SOURCE_DIR) / "data";
  if (names.size() == 0) {
    for (const auto& entry : std::filesystem::directory_iterator(data))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.' &&
          entry.path().filename() != "DrawLogo.BMP")
        std::filesystem::copy_file(entry.path(), path_ / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    return;
  }
  for (std::string_view name : names)
    std::filesystem::copy_file(data / std::string(name), path_ / std::string(name),
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace testing_support
