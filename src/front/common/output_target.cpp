#include "front/common/output_target.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "front/common/signals.h"
#include "pc/write_all.h"

namespace front {

namespace {
// How long a device or pipe may take nothing before the write gives up.
constexpr std::chrono::seconds kPatience{5};

// A device or a pipe must take a write now.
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

}  // namespace

OutputTarget::~OutputTarget() { Drop(); }

std::string OutputTarget::Failed(int err) const {
  return path_ + ": " +
         (err == ETIMEDOUT ? "took nothing for " + std::to_string(kPatience.count()) + " seconds" : std::strerror(err));
}

void OutputTarget::Drop() {
  target_.clear();
  file_.Drop();
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

std::string OutputTarget::Open(const std::string& path, bool makeNow) {
  Drop();
  path_ = path;
  // Without waiting: a FIFO opens only once it has a reader.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 && errno != ENOENT) return path + ": " + OpenFailure(path, errno);
  if (fd >= 0 && ::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return path + ": " + std::strerror(err);
  }
  if (fd >= 0 && !S_ISREG(st.st_mode)) {
    if (!((S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)) && TakesWritesNow(fd))) {
      ::close(fd);
      return path + ": takes no writes now (a device or pipe that would keep the run waiting); name a file";
    }
    fd_ = fd;
    return {};
  }
  if (fd >= 0) ::close(fd);
  // Standard output or error sent to a file (--dump=/dev/stdout) is written
  // on as the stream it is: replaced, it would lose what the run says after.
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat mine {};
    if (fd >= 0 && ::fstat(stream, &mine) == 0 && mine.st_dev == st.st_dev && mine.st_ino == st.st_ino) {
      fd_ = ::fcntl(stream, F_DUPFD_CLOEXEC, 0);
      return fd_ >= 0 ? std::string() : Failed(errno);
    }
  }
  // A file, or a name for one. One reached through links is replaced where
  // it is.
  std::error_code ec;
  target_ = fd >= 0 ? std::filesystem::canonical(path, ec) : std::filesystem::path(path);
  if (ec) target_ = path;
  if (makeNow) {
    if (const int err = file_.Make(target_)) return Failed(err);
    return {};
  }
  std::filesystem::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return path + ": " + std::strerror(errno) +
           (fd >= 0 ? " (its folder takes no new file, which is written first and then takes its place)" : "");
  }
  return {};
}

std::string OutputTarget::Write(std::string_view bytes) {
  if (target_.empty() && fd_ < 0) {
    if (std::string why = Open(path_); !why.empty()) return why;
  }
  if (!target_.empty()) {
    if (!file_.made()) {
      if (const int err = file_.Make(target_)) return Failed(err);
    }
    if (const int err = pc::WriteAll(file_.fd(), bytes)) {
      file_.Drop();
      return Failed(err);
    }
    return Finish();
  }
  // A device or pipe: given up after its patience, or at once for an end signal.
  const pc::NoBrokenPipeSignal guard;
  std::string why;
  pc::WriteWait wait;
  wait.patience = kPatience;
  wait.wakeFd = signals::WakeFd();
  wait.woken = signals::EndCame;
  if (const int err = pc::WriteAll(fd_, bytes, wait)) why = Failed(err);
  if (::close(std::exchange(fd_, -1)) != 0 && why.empty()) why = Failed(errno);
  return why;
}

std::string OutputTarget::Finish() {
  if (!target_.empty()) {
    const pc::Replacement::Fault fault = file_.Commit();
    return fault.err == 0 ? std::string() : Failed(fault.err);
  }
  if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0) return Failed(errno);
  return {};
}

}  // namespace front
