#include "e2e/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace e2e {

PtySession::PtySession(const std::filesystem::path& directory, const PtyOptions& options, Answer answer)
    : answer_(std::move(answer)) {
  struct winsize size {};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_xpixel = static_cast<unsigned short>(options.widthPixels);
  size.ws_ypixel = static_cast<unsigned short>(options.heightPixels);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    unsetenv("TMUX");
    unsetenv("STY");
    unsetenv("COLORTERM");
    setenv("TERM", options.term.c_str(), 1);
    setenv("LC_ALL", options.locale.c_str(), 1);
    for (const std::string& pair : options.environment) putenv(const_cast<char*>(pair.c_str()));
    for (const auto& [file, stream] : {std::pair(&options.output, STDOUT_FILENO), {&options.errors, STDERR_FILENO}}) {
      if (file->empty()) continue;
      const int fd = open(file->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0 || dup2(fd, stream) < 0) _exit(126);
    }
    if (options.job) RunAsJob();
    std::vector<char*> argv{const_cast<char*>(DRAWSTAT_BINARY)};
    for (const std::string& a : options.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(DRAWSTAT_BINARY, argv.data());
    _exit(127);
  }
}

// In the session leader: the program goes on in a child, in the terminal's
// foreground group of its own; the leader waits and ends as it ends.
void PtySession::RunAsJob() {
  const pid_t job = fork();
  if (job < 0) _exit(126);
  if (job == 0) {
    // Parent and child both set the group, as either may run first. Waiting for the foreground
    // before execv keeps the program from touching the terminal as a background job, which could
    // stop it.
    setpgid(0, 0);
    while (tcgetpgrp(STDIN_FILENO) != getpid()) usleep(1000);  // the leader hands the terminal over
    return;
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  int status = 0;
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

pid_t PtySession::program() const {
  const pid_t group = tcgetpgrp(master_);
  return group > 0 ? group : pid_;
}

PtySession::~PtySession() {
  if (pid_ > 0 && !ended_) {
    // Killing the leader would not by itself kill a job in another group, so the job goes first.
    if (const pid_t job = program(); job != pid_) kill(job, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool PtySession::ReadSome(int timeoutMilliseconds) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeoutMilliseconds) <= 0) return false;
  char buffer[65536];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  const size_t fresh = output_.size();
  output_.append(buffer, size_t(n));
  arrivals_.emplace_back(fresh, Clock::now());
  if (answer_)
    if (const std::string reply = answer_(output_, fresh); !reply.empty()) Send(reply);
  return true;
}

bool PtySession::WaitFor(const std::function<bool(const std::string&)>& done, std::chrono::milliseconds timeout) {
  const Clock::time_point until = Clock::now() + timeout;
  while (!done(output_)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    // Slices of at most 100 ms let done be asked again without new output, which WaitForExit
    // relies on.
    ReadSome(int(std::min<long>(left, 100)));
  }
  return true;
}

std::optional<int> PtySession::WaitForExit(std::chrono::milliseconds timeout) {
  const bool ended = WaitFor(
      [&](const std::string&) {
        // ended_ prevents a second waitpid on a child already reaped, and status_ stays valid for
        // later calls.
        if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
        return ended_;
      },
      timeout);
  if (!ended) return std::nullopt;
  while (ReadSome(0)) {  // what it wrote last
  }
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

void PtySession::ReadFor(std::chrono::milliseconds period) {
  WaitFor([](const std::string&) { return false; }, period);
}

void PtySession::Send(const std::string& bytes) const {
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n = write(master_, bytes.data() + at, bytes.size() - at);
    if (n > 0)
      at += size_t(n);
    else if (errno != EINTR && errno != EAGAIN)
      return;
  }
}

void PtySession::Resize(int rows, int columns, int widthPixels, int heightPixels) const {
  struct winsize size {};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_xpixel = static_cast<unsigned short>(widthPixels);
  size.ws_ypixel = static_cast<unsigned short>(heightPixels);
  ioctl(master_, TIOCSWINSZ, &size);
}

PtySession::Clock::time_point PtySession::TimeOf(size_t offset) const {
  // The last read starting at or before offset holds the byte: with reads at 0 and 100, offset 99
  // gives the first and 100 the second. With no reads the result is the clock's epoch.
  auto it = std::upper_bound(arrivals_.begin(), arrivals_.end(), offset,
                             [](size_t o, const auto& arrival) { return o < arrival.first; });
  return it == arrivals_.begin() ? Clock::time_point{} : std::prev(it)->second;
}

}  // namespace e2e
