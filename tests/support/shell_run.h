#pragma once
// A shell command run in a folder, its output kept apart by stream.

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace testing_support {

struct Run {
  int status = -1;
  std::string out, err;
};

// Runs `command` (a shell command line) in `dir`; standard output and error
// go to files of a folder of their own, so that `dir` sees only what the
// command itself writes.
inline Run RunIn(const TempDir& dir, const std::string& command) {
  const TempDir streams;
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

}  // namespace testing_support
