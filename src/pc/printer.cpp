#include "pc/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "pc/errors.h"
#include "pc/write_all.h"

extern char** environ;

namespace pc {

namespace {
int16_t KindFor(int err) { return err == ENOSPC || err == EDQUOT ? kOutOfPaper : kDeviceFault; }

// Starts `lp` reading the job from a pipe; no shell is involved. Returns the
// pipe's writing end, or -1.
int StartSpooler(pid_t& pid) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char arg0[] = "lp";
  char* argv[] = {arg0, nullptr};
  const int rc = posix_spawnp(&pid, "lp", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    return -1;
  }
  // Its end only: the spooler reads as it is used to.
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  return fds[1];
}
}  // namespace

Printer::~Printer() { Close(); }

int16_t Printer::Open() {
  Close();
  if (path_) {
    // Without blocking, so that a pipe nobody reads is a printer that is off
    // rather than a program that hangs; the writes then wait in Send.
    fd_ = ::open(path_->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd_ < 0) return KindFor(errno);
  }
  open_ = true;
  return 0;
}

int16_t Printer::Send(std::string_view bytes) {
  if (!path_ && fd_ < 0) {
    fd_ = StartSpooler(spooler_);
    if (fd_ < 0) {
      open_ = false;
      return kDeviceFault;
    }
  }
  // A spooler that has gone away must not end the program with SIGPIPE.
  const NoBrokenPipeSignal guard;
  WriteWait wait;
  wait.patience = patience_;
  wait.wakeFd = interruption_.fd;
  if (interruption_.woken) {
    wait.woken = [this] {
      interruption_.woken();
      return false;
    };
  }
  const int err = WriteAll(fd_, bytes, wait);
  if (err == 0) return 0;
  if (spooler_ >= 0) {
    // It takes nothing more of this job; the next line starts a new one.
    EndSpoolJob();
    open_ = false;
    return kDeviceFault;
  }
  return KindFor(err);
}

int16_t Printer::PrintLine(std::string_view line) {
  if (!open()) {
    if (int16_t fault = Open()) return fault;
  }
  std::string out;
  do {
    out.append(line.substr(0, kWidth));
    out.append("\r\n");
    line.remove_prefix(std::min<size_t>(line.size(), kWidth));
  } while (!line.empty());
  return Send(out);
}

int16_t Printer::EndSpoolJob() {
  ::close(fd_);
  fd_ = -1;
  int status = 0;
  pid_t rc;
  while ((rc = ::waitpid(spooler_, &status, 0)) < 0 && errno == EINTR) {
  }
  spooler_ = -1;
  return rc > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? int16_t(0) : int16_t(kDeviceFault);
}

int16_t Printer::Close() {
  if (!open_) return 0;
  open_ = false;
  if (!path_) return fd_ >= 0 ? EndSpoolJob() : int16_t(0);  // a job of no lines is no job
  const int rc = ::close(fd_);
  fd_ = -1;
  return rc == 0 ? int16_t(0) : KindFor(errno);
}

}  // namespace pc
