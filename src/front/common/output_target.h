#pragma once
// A file named on the command line for what the run leaves (the screen
// dump, the picture, the sound). Nothing ever waits on it: it is looked at
// before the run, so that one that could never take the output (a FIFO
// nobody reads, a folder) is refused at once, and writing to it never
// blocks the end of the run. A file is replaced only once the whole output
// is in the new one, so that a failure (a full disk) leaves what it held.

#include <filesystem>
#include <string>
#include <string_view>

#include "pc/files.h"

namespace front {

class OutputTarget {
 public:
  OutputTarget() = default;
  OutputTarget(const OutputTarget&) = delete;
  OutputTarget& operator=(const OutputTarget&) = delete;
  ~OutputTarget();

  // Before the run: empty when `path` can take the output, else why not
  // ("PATH: REASON"). A file can, or a name for a new one, when its folder
  // takes new files (the output is written beside it first; at once with
  // `makeNow`, for output written as the run goes); and so can anything
  // that takes writes at once (a device such as /dev/null or a terminal, a
  // pipe that is being read, the file that standard output goes to), which
  // stays open until the output is written, so that a pipe's reader sees no
  // end before it.
  std::string Open(const std::string& path, bool makeNow = false);
  // The whole output. A reader that takes nothing for a few seconds ends
  // the write. Empty, or why not.
  std::string Write(std::string_view bytes);
  // After Open with `makeNow`: where the output written as the run goes goes.
  int fd() const { return file_.made() ? file_.fd() : fd_; }
  // That output is complete: the file takes its place. Empty, or why not.
  std::string Finish();
  // Gives the output up: the file stays as it was.
  void Drop();
  const std::string& path() const { return path_; }

 private:
  std::string Failed(int err) const;

  std::string path_;
  std::filesystem::path target_;  // the file that is replaced, or none for a device or pipe
  pc::Replacement file_;
  int fd_ = -1;  // the device or pipe
};

}  // namespace front
