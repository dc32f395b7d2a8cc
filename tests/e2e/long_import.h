#pragma once
// A folder whose start-up import is long (a published list of a million
// drawings), for tests that cut a run short while it rewrites WINUMS.DTA.

#include <sys/types.h>

#include <string>

#include "support/temp_dir.h"

namespace e2e {

// A WINUMS.DTA of one drawing, to tell the old file from the new one.
extern const std::string kOldWinums;

// Made once for all the tests of the process.
class ImportFolder {
 public:
  static constexpr int kDrawings = 1'000'000;
  static ImportFolder& Get();
  const testing_support::TempDir& dir() const { return dir_; }
  // WINUMS.DTA as a complete import of the list writes it.
  const std::string& newFile() const { return new_; }
  // WINUMS.DTA is `content` (compared as a truth value: the new one is 30 MB).
  bool Holds(const std::string& content) const { return dir_.Read("WINUMS.DTA") == content; }

 private:
  ImportFolder();
  testing_support::TempDir dir_;
  std::string new_;
};

// Whether the process has ended, leaving it to be waited for.
bool Ended(pid_t pid);

// Waits (polling, the run lasts a fraction of a second) until the rewrite's
// temporary file holds at least `bytes`, or it is gone again, or the run ends.
void AwaitTemporaryFile(const std::filesystem::path& dir, pid_t pid, off_t bytes);

}  // namespace e2e
