#pragma once
// A file named on the command line for what the run leaves (the screen
// dump, the picture, the sound). Nothing ever waits on it: it is looked at
// before the run, so that one that could never take the output (a FIFO
// nobody reads, a folder) is refused at once, and writing to it never
// blocks the end of the run.

#include <string>
#include <string_view>

namespace front {

class OutputTarget {
 public:
  OutputTarget() = default;
  OutputTarget(const OutputTarget&) = delete;
  OutputTarget& operator=(const OutputTarget&) = delete;
  ~OutputTarget();

  // Before the run: empty when `path` can take the output, else why not
  // ("PATH: REASON"). A regular file can, a missing one in a folder that
  // takes files can (it is made by Write, or at once with `makeNow`), and so
  // can anything that takes writes at once (a device such as /dev/null or a
  // terminal, a pipe that is being read). What is open stays open until the
  // output is written, so that a pipe's reader sees no end before it.
  std::string Open(const std::string& path, bool makeNow = false);
  // The whole output: a regular file is emptied first. A reader that takes
  // nothing for a few seconds ends the write. Empty, or why not.
  std::string Write(std::string_view bytes);
  // The open file, for output written as the run goes; the caller owns it.
  int Release();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace front
