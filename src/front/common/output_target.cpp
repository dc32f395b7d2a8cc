#include "front/common/output_target.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "front/common/write_all.h"

namespace front {

namespace {
// How long a device or pipe may take nothing before the write gives up.
constexpr std::chrono::seconds kPatience{5};

// A device or a pipe must take a write now; a file always does.
bool TakesWritesNow(int fd) {
  pollfd p{fd, POLLOUT, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLHUP));
}

// Why an open for writing failed, in words for the kinds of file that
// cannot be written without waiting.
std::string OpenFailure(const std::string& path, int err) {
  struct stat st {};
  if (err == ENXIO && ::stat(path.c_str(), &st) == 0) {
    if (S_ISFIFO(st.st_mode)) return "a FIFO that nobody reads; start its reader first, or name a file";
    if (S_ISSOCK(st.st_mode)) return "a socket; name a file";
  }
  if (err == EISDIR) return "a folder; name a file in it";
  return std::strerror(err);
}

// A write to a pipe whose reader has gone is a failure to report, not the
// end of the process.
struct NoBrokenPipeSignal {
  void (*old)(int) = std::signal(SIGPIPE, SIG_IGN);
  ~NoBrokenPipeSignal() { std::signal(SIGPIPE, old); }
};
}  // namespace

OutputTarget::~OutputTarget() {
  if (fd_ >= 0) ::close(fd_);
}

std::string OutputTarget::Open(const std::string& path, bool makeNow) {
  path_ = path;
  if (fd_ >= 0) ::close(Release());
  // Without waiting: a FIFO opens only once it has a reader.
  const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (makeNow ? O_CREAT : 0);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT && !makeNow) {
      // Made at the end, in a folder that must take it.
      std::filesystem::path folder = std::filesystem::path(path).parent_path();
      if (folder.empty()) folder = ".";
      if (::access(folder.c_str(), W_OK | X_OK) == 0) return {};
      return path + ": " + std::strerror(errno);
    }
    return path + ": " + OpenFailure(path, err);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return path + ": " + std::strerror(err);
  }
  const bool file = S_ISREG(st.st_mode);
  if (!file && !((S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)) && TakesWritesNow(fd))) {
    ::close(fd);
    return path + ": takes no writes now (a device or pipe that would keep the run waiting); name a file";
  }
  if (file && makeNow && ::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    return path + ": " + std::strerror(err);
  }
  fd_ = fd;
  return {};
}

std::string OutputTarget::Write(std::string_view bytes) {
  if (fd_ < 0) {
    if (std::string why = Open(path_, true); !why.empty()) return why;
  } else if (struct stat st{}; ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd_, 0) != 0) {
    return path_ + ": " + std::strerror(errno);
  }
  const int fd = Release();
  const NoBrokenPipeSignal guard;
  std::string why;
  if (const int err = WriteAll(fd, bytes, std::chrono::steady_clock::now() + kPatience))
    why =
        path_ + ": " +
        (err == ETIMEDOUT ? "took nothing for " + std::to_string(kPatience.count()) + " seconds" : std::strerror(err));
  if (::close(fd) != 0 && why.empty()) why = path_ + ": " + std::strerror(errno);
  return why;
}

int OutputTarget::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

}  // namespace front
