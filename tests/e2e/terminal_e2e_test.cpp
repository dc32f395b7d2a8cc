// The terminal front end end to end: the built program in tmux.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/tmux_session.h"
#include "support/headless_pc.h"

namespace {

using e2e::TmuxSession;
using testing_support::TempDir;
using namespace std::chrono_literals;

const std::string kMainMenu = "MAIN MENU";
const std::string kPrompt = "ENTER YOUR CHOICE ( 1 THRU 8 )";

// Item 8, Esc on the order form, and a key on the farewell window.
void Quit(TmuxSession& s) {
  s.SendKeys("8");
  ASSERT_TRUE(s.WaitForText(25, 6, "<PgDn> <PgUp>")) << s.Capture();
  s.SendKeys("Escape");
  ASSERT_TRUE(s.WaitForText(19, 30, "Press any key to quit")) << s.Capture();
  s.SendKeys("x");
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    if (std::filesystem::exists(std::filesystem::path(DRAWSTAT_SOURCE_DIR) / "data")) dir_.Install();
    session_ = std::make_unique<TmuxSession>(dir_.path());
    ASSERT_TRUE(session_->WaitForText(7, 35, kMainMenu)) << session_->Capture();
    ASSERT_TRUE(session_->WaitForText(23, 30, kPrompt)) << session_->Capture();
  }
  bool Running() const { return session_->Read("status").empty(); }

  TempDir dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(TerminalTest, MainMenuShowsInItsColoursWithTheCursorBehindThePrompt) {
  const e2e::StyledScreen screen = e2e::ParseCapture(session_->Capture(true));
  ASSERT_GE(screen.size(), 25u);
  auto text = [&](int row, int col, size_t length) {
    std::string out;
    for (size_t i = 0; i < length && col - 1 + i < screen[row - 1].size(); ++i) out += screen[row - 1][col - 1 + i].text;
    return out;
  };
  EXPECT_EQ(text(2, 16, 47), "**************** TEXAS LOTTERY ****************");
  EXPECT_EQ(text(11, 4, 10), " 1 * SHOW ");
  EXPECT_EQ(text(20, 20, 18), "Press F1 for HELP.");
  // Yellow (bright yellow, ANSI 11) on brown (ANSI 3), across the screen.
  for (auto [row, col] : {std::pair{7, 35}, {2, 16}, {23, 30}, {20, 1}}) {
    ASSERT_LT(size_t(col - 1), screen[row - 1].size()) << row;
    EXPECT_EQ(screen[row - 1][col - 1].fg, 11) << row << "," << col;
    EXPECT_EQ(screen[row - 1][col - 1].bg, 3) << row << "," << col;
  }
  EXPECT_EQ(session_->Tmux("display -p -t drawstat '#{cursor_x} #{cursor_y} #{cursor_flag}'"), "59 22 1\n");
}

TEST_F(TerminalTest, SpecialKeysArriveWholeInEveryTerminalsForm) {
  // Keys the main menu ignores, in xterm, rxvt, tmux and Linux console forms.
  // Several carry the digit 8: a sequence taken apart would quit the program.
  const std::string keys =
      "\x1b[18~" "\x1b[8~" "\x1b[1;5A" "\x1bOQ" "\x1b[[B" "\x1b[12~" "\x1b[4~" "\x1b[1~" "\x1b[2~" "\x1b[3~"
      "\x1b[5~" "\x1b[6~" "\x1b[A" "\x1bOB" "\x1b[7~" "\x1b[H" "\x1b[F" "\x1b[19~" "\x1b[21~" "\x7f\t\r";
  session_->SendBytes(keys);
  session_->SendBytes("\x1b");  // a lone Esc
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(Running());
  EXPECT_TRUE(session_->WaitForText(7, 35, kMainMenu));
  EXPECT_TRUE(session_->WaitForText(23, 30, kPrompt));
  Quit(*session_);
  ASSERT_TRUE(session_->WaitForExit());
  EXPECT_EQ(session_->Read("status"), "0\n");
}

struct Ending {
  const char* what;
  std::function<void(TmuxSession&)> end;
  std::string status;
};

TEST_F(TerminalTest, TerminalIsRestoredOnEveryWayOut) {
  // One session per way out; the fixture's session is the first.
  const Ending endings[] = {
      {"quit key", [](TmuxSession& s) { Quit(s); }, "0\n"},
      {"SIGTERM", [](TmuxSession& s) { kill(s.Pid(), SIGTERM); }, "143\n"},
      {"Ctrl-C", [](TmuxSession& s) { s.SendKeys("C-c"); }, "130\n"},
      {"SIGHUP", [](TmuxSession& s) { kill(s.Pid(), SIGHUP); }, "129\n"},
      {"crash", [](TmuxSession& s) { kill(s.Pid(), SIGSEGV); }, "139\n"},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.what);
    if (&ending != &endings[0]) {
      session_.reset();
      std::filesystem::remove(dir_.path() / "status");
      std::filesystem::remove(dir_.path() / "stty.after");
      session_ = std::make_unique<TmuxSession>(dir_.path());
      ASSERT_TRUE(session_->WaitForText(23, 30, kPrompt));
    }
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return session_->Pid() != 0; }));
    ending.end(*session_);
    ASSERT_TRUE(session_->WaitForExit()) << session_->Capture();
    EXPECT_EQ(session_->Read("status"), ending.status);
    EXPECT_EQ(session_->Read("stty.after"), session_->Read("stty.before"));
    EXPECT_EQ(session_->Tmux("display -p -t drawstat '#{cursor_flag} #{alternate_on}'"), "1 0\n");
    EXPECT_EQ(session_->Capture().find(kMainMenu), std::string::npos);
  }
}

TEST_F(TerminalTest, CtrlZLeavesTheScreenAndFgRepaintsIt) {
  session_->SendKeys("C-z");
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return !session_->Read("stty.stopped").empty(); }));
  EXPECT_EQ(session_->Read("stty.stopped"), session_->Read("stty.before"));
  EXPECT_EQ(session_->Tmux("display -p -t drawstat '#{cursor_flag} #{alternate_on}'"), "1 0\n");
  std::ofstream(dir_.path() / "resume") << "";
  EXPECT_TRUE(session_->WaitForText(7, 35, kMainMenu)) << session_->Capture();
  EXPECT_TRUE(session_->WaitForText(23, 30, kPrompt));
  Quit(*session_);
  ASSERT_TRUE(session_->WaitForExit());
  EXPECT_EQ(session_->Read("status"), "0\n");
}

TEST_F(TerminalTest, SmallTerminalShowsANoticeAndGrowingBackRepaints) {
  session_->Tmux("resize-window -t drawstat -x 60 -y 20");
  const std::string notice =
      "Drawstat needs a terminal of at least 80 columns and 25 rows; this one has 60x20.";
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    std::string joined;
    for (const std::string& line : session_->Lines()) joined += line;
    return joined.find(notice) != std::string::npos;
  })) << session_->Capture();
  EXPECT_EQ(session_->Capture().find(kMainMenu), std::string::npos);
  session_->Tmux("resize-window -t drawstat -x 80 -y 25");
  EXPECT_TRUE(session_->WaitForText(7, 35, kMainMenu)) << session_->Capture();
  EXPECT_TRUE(session_->WaitForText(23, 30, kPrompt));
  EXPECT_EQ(session_->Tmux("display -p -t drawstat '#{cursor_x} #{cursor_y}'"), "59 22\n");
}

TEST_F(TerminalTest, LargerTerminalShowsTheScreenInTheMiddle) {
  session_->Tmux("resize-window -t drawstat -x 100 -y 31");
  EXPECT_TRUE(session_->WaitForText(7 + 3, 35 + 10, kMainMenu)) << session_->Capture();
  EXPECT_EQ(session_->Tmux("display -p -t drawstat '#{cursor_x} #{cursor_y}'"), "69 25\n");
}

// User and system time of a process, in clock ticks.
long CpuTicks(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

TEST_F(TerminalTest, WaitingMenuUsesNoCpu) {
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return session_->Pid() != 0; }));
  const int pid = session_->Pid();
  std::this_thread::sleep_for(200ms);  // let start-up settle
  const long before = CpuTicks(pid);
  std::this_thread::sleep_for(2s);
  EXPECT_LE(CpuTicks(pid) - before, 1) << "ticks of CPU time while waiting for a key";
}

// Without tmux: a terminal that cannot show the screen.
TEST(PlainTerminalTest, TerminalWithoutCursorAddressingOrColourIsRefusedInPlainText) {
  for (const char* term : {"dumb", "no-such-terminal-type"}) {
    SCOPED_TRACE(term);
    TempDir dir;
    const std::string command = "cd '" + dir.path().string() + "' && env TERM=" + term + " '" DRAWSTAT_BINARY
                                "' </dev/null >out 2>err";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.Read("out"), "Sorry, but you must have a CGA, EGA or VGA display active to run Program.\n");
    EXPECT_EQ(dir.Read("err"), "");
  }
}

}  // namespace
