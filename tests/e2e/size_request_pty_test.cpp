// The request for a 25th row, on a pseudo-terminal that plays an xterm
// whose window operations are allowed: sent once at start-up to a terminal
// of 24 rows, never to one of 25; the size given back at the end when the
// terminal answered.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>

#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// drawstat on a pseudo-terminal of its own, as TERM=xterm-256color outside tmux.
class PtyRun {
 public:
  PtyRun(const TempDir& dir, int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(127);
      for (const char* name : {"TMUX", "STY", "COLORTERM"}) unsetenv(name);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      execl(DRAWSTAT_BINARY, "drawstat", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PtyRun() {
    if (pid_ > 0 && !status_) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
    if (master_ >= 0) close(master_);
  }
  bool started() const { return pid_ > 0; }

  // Reads what the program writes until `done` holds of it or 10 s pass.
  bool ReadUntil(const std::function<bool(const std::string&)>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done(output)) {
      if (std::chrono::steady_clock::now() > end) return false;
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 50) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return done(output);  // the program has gone
      output.append(buffer, size_t(n));
    }
    return true;
  }
  bool ReadUntilText(const std::string& text) {
    return ReadUntil([&](const std::string& out) { return out.find(text) != std::string::npos; });
  }
  // The terminal takes a new size, as a terminal that answers the request does.
  void Resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // Ends the program with SIGTERM; its exit status.
  int Terminate() {
    kill(pid_, SIGTERM);
    ReadUntil([](const std::string&) { return false; });  // to the end of its output
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = true;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }
  size_t Count(const std::string& text) const {
    size_t n = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
    return n;
  }

  std::string output;

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  bool status_ = false;
};

TEST(SizeRequestPtyTest, TwentyFourRowsAreAskedForTwentyFiveOnceAndGivenBackWhenTheyCame) {
  TempDir dir;
  dir.Install();
  const struct {
    const char* what;
    int rows;
    bool answer;
    size_t requests, givenBack;
  } cases[] = {
      {"24 rows, answered", 24, true, 1, 1},
      {"24 rows, ignored: the program goes on", 24, false, 1, 0},
      {"25 rows: never resized", 25, false, 0, 0},
  };
  const std::string request = "\x1b[8;25;80t", giveBack = "\x1b[8;24;80t";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtyRun run(dir, c.rows, 80);
    ASSERT_TRUE(run.started());
    if (c.requests) {
      ASSERT_TRUE(run.ReadUntilText(request)) << run.output;
      if (c.answer) run.Resize(25, 80);
    }
    ASSERT_TRUE(run.ReadUntilText("ENTER YOUR CHOICE ( 1 THRU 8 )")) << run.output;
    EXPECT_EQ(run.Terminate(), 143);
    EXPECT_EQ(run.Count(request), c.requests);
    EXPECT_EQ(run.Count(giveBack), c.givenBack);
    if (c.givenBack) {  // once the screen is left, for the shell
      EXPECT_GT(run.output.rfind(giveBack), run.output.rfind("\x1b[?1049l"));
    }
  }
}

}  // namespace
