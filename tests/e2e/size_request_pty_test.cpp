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

#include "e2e/pty_session.h"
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

namespace {

using e2e::PtyOptions;
using e2e::PtySession;
using namespace std::chrono_literals;

const std::string kGrow = "\x1b[8;25;80t", kBack = "\x1b[8;24;80t";

// A terminal of 80x24 cells of 8x18 pixels that answers the start-up query
// with its cell size (CSI 16 t), and takes the request for 25 rows: with its
// window (a terminal that shows them) or without (Konsole: the pty gets 25
// rows, the pixels stay those of 24).
struct Taker {
  bool shows;
  int rows = 24;
};

PtySession::Answer CellSizeAnswer() {
  return [](const std::string& output, size_t fresh) {
    const size_t query = output.find("\x1b[c", fresh < 2 ? 0 : fresh - 2);
    if (query == std::string::npos || query + 3 <= fresh) return std::string();
    return std::string("\x1b[6;18;8t\x1b[?62;22c");
  };
}

PtyOptions At24(bool job = false) {
  PtyOptions options;
  options.rows = 24, options.columns = 80, options.widthPixels = 646, options.heightPixels = 436;
  options.job = job;
  return options;
}

// Waits for the request after `from` and takes it as the terminal does.
bool TakeRequest(PtySession& s, bool shows, size_t from = 0) {
  if (!s.WaitFor([&](const std::string& o) { return o.find(kGrow, from) != o.npos; })) return false;
  s.Resize(25, 80, 646, shows ? 454 : 436);
  return true;
}

size_t CountFrom(const std::string& text, const std::string& what, size_t from) {
  size_t n = 0;
  for (size_t at = text.find(what, from); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SizeRequestPtyTest, RowsTakenButNotShownAreAskedBackAtOnce) {
  TempDir dir;
  dir.Install();
  for (bool shows : {false, true}) {
    SCOPED_TRACE(shows ? "a terminal that shows them" : "Konsole: rows without pixels");
    PtySession s(dir.path(), At24(), CellSizeAnswer());
    ASSERT_TRUE(TakeRequest(s, shows)) << s.output();
    ASSERT_TRUE(s.WaitFor([](const std::string& o) { return o.find("MAIN MENU") != o.npos; })) << s.output();
    const std::string& out = s.output();
    const size_t menu = out.find("MAIN MENU");
    // Not shown: asked back before the first frame; shown: given back only at the end.
    EXPECT_EQ(CountFrom(out.substr(0, menu), kBack, 0), shows ? 0u : 1u);
    if (!shows) s.Resize(24, 80, 646, 436);
    kill(s.pid(), SIGTERM);
    EXPECT_EQ(s.WaitForExit(), 143);
    EXPECT_EQ(CountFrom(out, kBack, menu), shows ? 1u : 0u);
  }
}

TEST(SizeRequestPtyTest, ACrashAndCtrlZGiveTheRowsBack) {
  TempDir dir;
  dir.Install();
  {
    SCOPED_TRACE("a crash");
    PtySession s(dir.path(), At24(), CellSizeAnswer());
    ASSERT_TRUE(TakeRequest(s, true)) << s.output();
    ASSERT_TRUE(s.WaitFor([](const std::string& o) { return o.find("MAIN MENU") != o.npos; })) << s.output();
    const size_t menu = s.output().find("MAIN MENU");
    kill(s.pid(), SIGSEGV);
    EXPECT_EQ(s.WaitForExit(), 128 + SIGSEGV);
    EXPECT_EQ(CountFrom(s.output(), kBack, menu), 1u);
  }
  {
    SCOPED_TRACE("Ctrl-Z, then fg");
    PtySession s(dir.path(), At24(true), CellSizeAnswer());
    ASSERT_TRUE(TakeRequest(s, true)) << s.output();
    ASSERT_TRUE(s.WaitFor([](const std::string& o) { return o.find("MAIN MENU") != o.npos; })) << s.output();
    const size_t menu = s.output().find("MAIN MENU");
    s.Send("\x1a");
    ASSERT_TRUE(s.WaitFor([&](const std::string& o) { return o.find(kBack, menu) != o.npos; })) << "not given back";
    const pid_t program = s.program();
    s.Resize(24, 80, 646, 436);
    const size_t stopped = s.output().size();
    s.ReadFor(100ms);
    kill(program, SIGCONT);
    ASSERT_TRUE(TakeRequest(s, true, stopped)) << "not asked again";
    kill(program, SIGTERM);
    EXPECT_EQ(s.WaitForExit(), 143);
    EXPECT_EQ(CountFrom(s.output(), kBack, menu), 2u);
  }
}

}  // namespace
