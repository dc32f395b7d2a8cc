#include "front/common/bounded_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "front/common/signals.h"
#include "pc/write_all.h"

namespace front {

int OpenNonBlocking(int fd) {
#ifdef __EMSCRIPTEN__
  // The page's console stops for nobody, and the browser's /proc holds no
  // descriptor to open again.
  (void)fd;
  return -1;
#endif
  struct stat theirs {};
  if (::fstat(fd, &theirs) != 0 || !(S_ISCHR(theirs.st_mode) || S_ISFIFO(theirs.st_mode))) return -1;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const int mine = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  // The same terminal or pipe, not something since put under that name.
  if (mine >= 0 && ::fstat(mine, &st) == 0 && st.st_mode == theirs.st_mode && st.st_rdev == theirs.st_rdev &&
      st.st_ino == theirs.st_ino && st.st_dev == theirs.st_dev)
    return mine;
  if (mine >= 0) ::close(mine);
  return -1;
}

BoundedOutput::BoundedOutput(int fd) : fd_(fd), own_(OpenNonBlocking(fd)) {}

BoundedOutput::~BoundedOutput() {
  if (own_ >= 0) ::close(own_);
}

int BoundedOutput::Write(std::string_view bytes) {
  // A reader gone is a failure to say, not the end of the process.
  const pc::NoBrokenPipeSignal guard;
  pc::WriteWait wait;
  wait.patience = kPatience;
  wait.wakeFd = signals::WakeFd();
  wait.woken = signals::Ending;
  return pc::WriteAll(own_ >= 0 ? own_ : fd_, bytes, wait);
}

BoundedOutput::int_type BoundedOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return Write(std::string_view(&byte, 1)) == 0 ? c : traits_type::eof();
}

std::streamsize BoundedOutput::xsputn(const char* s, std::streamsize n) {
  return Write(std::string_view(s, size_t(n))) == 0 ? n : 0;
}

}  // namespace front
