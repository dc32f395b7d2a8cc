#include "pc/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "pc/errors.h"

extern char** environ;

namespace pc {

namespace {
int16_t KindFor(int err) { return err == ENOSPC || err == EDQUOT ? kOutOfPaper : kDeviceFault; }

// Hands a job to `lp` on its standard input; no shell is involved.
int16_t Spool(const std::string& job) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return kDeviceFault;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char arg0[] = "lp";
  char* argv[] = {arg0, nullptr};
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, "lp", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    return kDeviceFault;
  }
  auto old = std::signal(SIGPIPE, SIG_IGN);
  size_t done = 0;
  while (done < job.size()) {
    ssize_t n = ::write(fds[1], job.data() + done, job.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    done += size_t(n);
  }
  ::close(fds[1]);
  std::signal(SIGPIPE, old);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return done == job.size() && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? int16_t(0) : int16_t(kDeviceFault);
}
}  // namespace

Printer::~Printer() {
  if (open_) Close();
}

int16_t Printer::Open() {
  if (open_) Close();
  spooled_.clear();
  if (path_) {
    fd_ = ::open(path_->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) return kDeviceFault;
  }
  open_ = true;
  return 0;
}

int16_t Printer::Send(std::string_view bytes) {
  if (!open_) return kDeviceFault;
  if (!path_) {
    spooled_.append(bytes);
    return 0;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return KindFor(errno);
    done += size_t(n);
  }
  return 0;
}

int16_t Printer::PrintLine(std::string_view line) {
  std::string out;
  do {
    out.append(line.substr(0, kWidth));
    out.append("\r\n");
    line.remove_prefix(std::min<size_t>(line.size(), kWidth));
  } while (!line.empty());
  return Send(out);
}

int16_t Printer::Close() {
  if (!open_) return 0;
  open_ = false;
  if (path_) {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? int16_t(0) : KindFor(errno);
  }
  std::string job;
  job.swap(spooled_);
  return job.empty() ? int16_t(0) : Spool(job);
}

}  // namespace pc
