#pragma once
// Test support: a temporary working folder.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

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
  // Copies the named installation files from the repository's data folder;
  // when none are named, all of them but the logo picture, whose screen at
  // start-up would take the first keys of every script (name it to have it).
  void Install(std::initializer_list<std::string_view> names = {}) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
