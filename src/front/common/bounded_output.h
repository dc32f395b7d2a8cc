#pragma once
// Writing to what a standard stream goes to (a terminal, which XOFF may
// stop; a pipe whose reader may stop reading) without letting it hold the
// run: through a descriptor of the process's own that takes writes without
// blocking, waiting at most a patience while nothing is taken, and not at
// all once an end signal has come.

#include <chrono>
#include <streambuf>
#include <string_view>

namespace front {

// A new descriptor on the terminal or pipe that `fd` writes to, which takes
// writes without blocking (`fd`'s own open file is shared with the shell and
// its jobs, and stays as it is); -1 where there is none to have: `fd` is a
// file (whose writes never wait for anyone), or cannot be opened again.
int OpenNonBlocking(int fd);

// Standard error (or output) as a stream buffer, unbuffered, each write
// bounded as above.
class BoundedOutput : public std::streambuf {
 public:
  static constexpr std::chrono::seconds kPatience{5};
  explicit BoundedOutput(int fd);
  ~BoundedOutput() override;
  BoundedOutput(const BoundedOutput&) = delete;
  BoundedOutput& operator=(const BoundedOutput&) = delete;

  // All of `bytes`: 0, or the error (ETIMEDOUT past the patience, EINTR
  // for an end signal).
  int Write(std::string_view bytes);

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  int fd_, own_;
};

}  // namespace front
