// The terminal front end end to end: the built program in tmux.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <thread>

#include "e2e/drawstat_process.h"
#include "e2e/pty_session.h"
#include "e2e/tmux_session.h"
#include "support/headless_pc.h"

namespace {

using e2e::TmuxSession;
using testing_support::TempDir;
using namespace std::chrono_literals;

const std::string kMainMenu = "MAIN MENU";
const std::string kPrompt = "ENTER YOUR CHOICE ( 1 THRU 8 )";
const std::string kLogoKeys = "<enter> menu";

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
    Start({});
  }
  // A new session (the one before ends), at the main menu.
  void Start(const e2e::TmuxOptions& options) {
    session_.reset();
    std::filesystem::remove(dir_.path() / "status");
    std::filesystem::remove(dir_.path() / "stty.after");
    session_ = std::make_unique<TmuxSession>(dir_.path(), options);
    // The logo screen comes first where the picture is installed.
    bool logoLeft = false;
    ASSERT_TRUE(TmuxSession::WaitFor([&] {
      const std::string screen = session_->Capture();
      if (!logoLeft && screen.find(kLogoKeys) != std::string::npos) session_->SendKeys("Enter"), logoLeft = true;
      return screen.find(kMainMenu) != std::string::npos;
    })) << session_->Capture();
    ASSERT_TRUE(session_->WaitForText(7, 35, kMainMenu)) << session_->Capture();
    ASSERT_TRUE(session_->WaitForText(23, 30, kPrompt)) << session_->Capture();
  }
  bool Running() const { return session_->Read("status").empty(); }
  e2e::StyledScreen Styled() const { return e2e::ParseCapture(session_->Capture(true)); }

  TempDir dir_;
  std::unique_ptr<TmuxSession> session_;
};

struct MenuColours {
  const char* what;
  e2e::TmuxOptions options;
  int fg, bg;
};

TEST_F(TerminalTest, MainMenuShowsInItsColoursWithTheCursorBehindThePrompt) {
  constexpr int kRgb = e2e::StyledCell::kRgb;
  e2e::TmuxOptions terminalPalette, direct, eightColours;
  terminalPalette.arguments = "--colours=terminal";
  direct.colorterm = "truecolor";
  eightColours.term = "screen";  // tmux's own default type, of 8 colours
  // Yellow on brown: as a VGA shows them, in the 256-colour cube (the brown
  // a step darker than the nearest, for the VGA's 4.9:1) or exact; or the
  // terminal's own yellow (ANSI 11) and brown (ANSI 3).
  const MenuColours cases[] = {
      {"the cube", {}, 227, 94},
      {"TERM=screen: the cube all the same", eightColours, 227, 94},
      {"the terminal's palette", terminalPalette, 11, 3},
      {"direct colour", direct, kRgb | 0xFFFF55, kRgb | 0xAA5500},
  };
  for (const MenuColours& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases[0]) Start(c.options);
    const e2e::StyledScreen screen = Styled();
    ASSERT_GE(screen.size(), 25u);
    auto text = [&](int row, int col, size_t length) {
      std::string out;
      for (size_t i = 0; i < length && col - 1 + i < screen[row - 1].size(); ++i)
        out += screen[row - 1][col - 1 + i].text;
      return out;
    };
    EXPECT_EQ(text(2, 16, 47), "**************** TEXAS LOTTERY ****************");
    EXPECT_EQ(text(11, 4, 10), " 1 * SHOW ");
    EXPECT_EQ(text(20, 20, 18), "Press F1 for HELP.");
    for (auto [row, col] : {std::pair{7, 35}, {2, 16}, {23, 30}, {20, 1}}) {
      ASSERT_LT(size_t(col - 1), screen[row - 1].size()) << row;
      EXPECT_EQ(screen[row - 1][col - 1].fg, c.fg) << row << "," << col;
      EXPECT_EQ(screen[row - 1][col - 1].bg, c.bg) << row << "," << col;
    }
    EXPECT_EQ(session_->Cursor(), "59 22 1");
  }
}

// A cell of a captured screen (1-based), blank where the capture ends early.
e2e::StyledCell At(const e2e::StyledScreen& screen, int row, int col) {
  if (row < 1 || size_t(row) > screen.size() || col < 1 || size_t(col) > screen[row - 1].size()) return {" "};
  return screen[row - 1][col - 1];
}

bool IsHit(const e2e::StyledCell& cell, int background) {
  if (cell.text == "\u2588") return cell.fg != background;  // a block in its colour
  return cell.text == " " && cell.bg != background;         // or a blank in that colour
}

TEST_F(TerminalTest, GridHitsAndOverdueBarsShowInAnyLocale) {
  for (const char* locale : {"C.UTF-8", "C", "POSIX"}) {
    SCOPED_TRACE(locale);
    e2e::TmuxOptions options;
    options.locale = locale;
    Start(options);
    const bool utf8 = std::string(locale) == "C.UTF-8";
    session_->SendKeys("1");
    ASSERT_TRUE(session_->WaitForText(1, 20, "Past Texas Lotto Winning Numbers")) << session_->Capture();
    ASSERT_TRUE(session_->WaitForText(23, 3, "/")) << session_->Capture();
    e2e::StyledScreen screen = Styled();
    const int cyan = At(screen, 4, 2).bg;  // behind the first date
    for (int row = 4; row <= 23; ++row) {
      int hits = 0;
      for (int col = 12; col <= 61; ++col) hits += IsHit(At(screen, row, col), cyan);
      EXPECT_EQ(hits, 6) << "row " << row;
    }
    // The ruling: lines, through the line-drawing set where the locale has none.
    const e2e::StyledCell rule = At(screen, 5, 11);
    if (utf8)
      EXPECT_EQ(rule.text, "\u2595");
    else
      EXPECT_TRUE(rule.text == "x" && rule.lineDrawing) << rule.text;

    session_->SendKeys("Escape");
    ASSERT_TRUE(session_->WaitForText(7, 35, kMainMenu));
    session_->SendKeys("7");
    ASSERT_TRUE(session_->WaitForTextAnywhere("the main menu.")) << session_->Capture();
    screen = Styled();
    int bars = 0;
    for (int col = 15; col <= 64; ++col) bars += IsHit(At(screen, 22, col), cyan);
    EXPECT_EQ(bars, 50);  // every number came up at some time
    int tall = 0;
    for (int col = 15; col <= 64; ++col) tall += IsHit(At(screen, 5, col), cyan);
    EXPECT_GT(tall, 0);  // some numbers are 17 drawings overdue or more
  }
}

TEST_F(TerminalTest, CursorIsShownAtThePromptAfterTheGridAndTheOverdueScreen) {
  for (const char* term : {"tmux-256color", "screen-256color", "xterm-256color", "linux"}) {
    SCOPED_TRACE(term);
    e2e::TmuxOptions options;
    options.term = term;
    Start(options);
    session_->SendKeys("1");
    ASSERT_TRUE(session_->WaitForText(23, 3, "/")) << session_->Capture();
    EXPECT_EQ(session_->Cursor().back(), '0');  // hidden on the grid
    session_->SendKeys("Escape");
    ASSERT_TRUE(session_->WaitForText(23, 30, kPrompt));
    session_->SendKeys("7");
    ASSERT_TRUE(session_->WaitForTextAnywhere("the main menu.")) << session_->Capture();
    session_->SendKeys("x");
    ASSERT_TRUE(session_->WaitForText(23, 30, kPrompt));
    session_->SendKeys("2");
    ASSERT_TRUE(session_->WaitForTextAnywhere("or just press Enter to use Winning Numbers List."))
        << session_->Capture();
    EXPECT_TRUE(TmuxSession::WaitFor([&] { return session_->Cursor().back() == '1'; })) << session_->Cursor();
  }
}

TEST_F(TerminalTest, SpecialKeysArriveWholeInEveryTerminalsForm) {
  // Keys the main menu ignores, in xterm, rxvt, tmux and Linux console forms.
  // Several carry the digit 8: a sequence taken apart would quit the program.
  const std::string keys =
      "\x1b[18~"
      "\x1b[8~"
      "\x1b[1;5A"
      "\x1bOQ"
      "\x1b[[B"
      "\x1b[12~"
      "\x1b[4~"
      "\x1b[1~"
      "\x1b[2~"
      "\x1b[3~"
      "\x1b[5~"
      "\x1b[6~"
      "\x1b[A"
      "\x1bOB"
      "\x1b[7~"
      "\x1b[H"
      "\x1b[F"
      "\x1b[19~"
      "\x1b[21~"
      "\x7f\t\r";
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

TEST_F(TerminalTest, OverlongNumbersAndAnswersToQueriesAreNoKeys) {
  // An 8 of any of them taken as a key would leave the main menu; the first
  // once overflowed the decoder's number.
  session_->SendBytes("\x1b[99999999999~");
  session_->SendBytes(
      "\x1b[?62;4c"
      "\x1b[8;25;80t"
      "\x1b[18;8R"
      "\x1b]11;rgb:8888/8888/8888\x1b\\"
      "\x1bP>|XTerm(388)\x1b\\"
      "\x1b_Gi=8;OK\x1b\\");
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(Running());
  EXPECT_TRUE(session_->WaitForText(7, 35, kMainMenu)) << session_->Capture();
  EXPECT_TRUE(session_->WaitForText(23, 30, kPrompt));
  Quit(*session_);  // and it still answers keys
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
    if (&ending != &endings[0]) Start({});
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
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    std::string joined;
    for (const std::string& line : session_->Lines()) joined += line + " ";
    return joined.find("needs a terminal of 80\u00D724 or more;") != std::string::npos &&
           joined.find("60\u00D720.") != std::string::npos;
  })) << session_->Capture();
  EXPECT_EQ(session_->Capture().find(kMainMenu), std::string::npos);
  session_->Tmux("resize-window -t drawstat -x 80 -y 25");
  EXPECT_TRUE(session_->WaitForText(7, 35, kMainMenu)) << session_->Capture();
  EXPECT_TRUE(session_->WaitForText(23, 30, kPrompt));
  EXPECT_EQ(session_->Cursor(), "59 22 1");
}

TEST_F(TerminalTest, OneRowShortOf80x24GetsTheNoticeOnOneLineAndKeysTypedBlindAreDropped) {
  session_->Tmux("resize-window -t drawstat -x 80 -y 23");
  const std::string notice = "Drawstat needs a terminal of 80\u00D724 or more; this one has 80\u00D723. Enlarge it.";
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    for (const std::string& line : session_->Lines())
      if (line.find(notice) != std::string::npos) return true;
    return false;
  })) << session_->Capture();
  for (const std::string& line : session_->Lines()) EXPECT_LE(line.size(), 80u + 2 * 2);  // two 2-byte signs
  session_->SendKeys("8");                                                                // would quit
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(Running());
  session_->Tmux("resize-window -t drawstat -x 80 -y 25");
  EXPECT_TRUE(session_->WaitForText(23, 30, kPrompt)) << session_->Capture();
  EXPECT_TRUE(Running());
  // Ctrl-C still ends the program while the notice shows.
  session_->Tmux("resize-window -t drawstat -x 79 -y 24");
  ASSERT_TRUE(session_->WaitForTextAnywhere("Enlarge it."));
  session_->SendKeys("C-c");
  ASSERT_TRUE(session_->WaitForExit());
  EXPECT_EQ(session_->Read("status"), "130\n");
}

// On 80x24 each screen leaves out a row that holds nothing: the main menu,
// the chart, the file choice and the farewell their last, the grid and the
// viewer the row above their key line, which moves up; the listing its
// first, so that all of it moves up.
TEST_F(TerminalTest, At80x24TheScreensWorkWithTheSameKeysAsAt80x25) {
  e2e::TmuxOptions options;
  options.rows = 24;
  Start(options);
  EXPECT_EQ(session_->Cursor(), "59 22 1");

  session_->SendKeys("5");
  ASSERT_TRUE(session_->WaitForText(11, 4, " 1 * ALL WINNING NUMBERS.")) << session_->Capture();
  session_->SendKeys("1");
  ASSERT_TRUE(session_->WaitForText(22, 20, "PRESS ANY KEY TO RETURN TO MAIN MENU")) << session_->Capture();
  EXPECT_TRUE(session_->WaitForText(4, 2, "1 =  109"));
  session_->SendKeys("x");
  ASSERT_TRUE(session_->WaitForText(23, 30, kPrompt)) << session_->Capture();

  session_->SendKeys("1");
  ASSERT_TRUE(session_->WaitForText(24, 6, "<Dn> <Up> <Arrows> = Scroll")) << session_->Capture();
  EXPECT_TRUE(session_->WaitForText(4, 1, "07/15/00"));
  session_->SendKeys("Down");
  EXPECT_TRUE(session_->WaitForText(4, 1, "05/06/00")) << session_->Capture();
  session_->SendKeys("Escape");
  ASSERT_TRUE(session_->WaitForText(23, 30, kPrompt)) << session_->Capture();

  session_->SendKeys("2");
  ASSERT_TRUE(session_->WaitForTextAnywhere("or just press Enter to use Winning Numbers List.")) << session_->Capture();
  session_->SendKeys("Enter");
  ASSERT_TRUE(session_->WaitForText(24, 1, "Your test number is 16 35 30 3 46 44")) << session_->Capture();
  EXPECT_TRUE(session_->WaitForText(1, 24, "Past Texas Lotto Winning Numbers"));
  EXPECT_TRUE(session_->WaitForText(2, 10, "07/15/00"));
  EXPECT_EQ(session_->Cursor(), "65 22 1");
  session_->SendKeys("x");
  EXPECT_TRUE(session_->WaitForText(2, 10, "02/12/00")) << session_->Capture();
  session_->SendKeys("F1");  // the help, and from it the main menu
  ASSERT_TRUE(session_->WaitForText(24, 6, "<PgDn> <PgUp>")) << session_->Capture();
  session_->SendKeys("Escape");
  ASSERT_TRUE(session_->WaitForText(23, 30, kPrompt)) << session_->Capture();

  session_->SendKeys("3");
  ASSERT_TRUE(session_->WaitForText(9, 28, "Select File to View")) << session_->Capture();
  session_->SendKeys("1");
  ASSERT_TRUE(session_->WaitForText(24, 6, "<PgDn> <PgUp> <Arrows> = Scroll")) << session_->Capture();
  EXPECT_TRUE(session_->WaitForText(1, 27, "DRAWSTAT 4.4 - USER'S MANUAL"));
  session_->SendKeys("NPage");
  EXPECT_TRUE(session_->WaitForText(1, 3, "16. Bringing the data files")) << session_->Capture();
  session_->SendKeys("Escape");
  ASSERT_TRUE(session_->WaitForText(9, 28, "Select File to View")) << session_->Capture();
  session_->SendKeys("Escape");
  ASSERT_TRUE(session_->WaitForText(23, 30, kPrompt)) << session_->Capture();

  session_->SendKeys("8");
  ASSERT_TRUE(session_->WaitForText(24, 6, "<PgDn> <PgUp>")) << session_->Capture();
  session_->SendKeys("Escape");
  ASSERT_TRUE(session_->WaitForText(19, 30, "Press any key to quit")) << session_->Capture();
  session_->SendKeys("x");
  ASSERT_TRUE(session_->WaitForExit());
  EXPECT_EQ(session_->Read("status"), "0\n");
}

TEST_F(TerminalTest, LargerTerminalShowsTheScreenInTheMiddle) {
  session_->Tmux("resize-window -t drawstat -x 100 -y 31");
  EXPECT_TRUE(session_->WaitForText(7 + 3, 35 + 10, kMainMenu)) << session_->Capture();
  EXPECT_EQ(session_->Cursor(), "69 25 1");
}

struct KeyDuringLoad {
  const char* what;
  const char* key;                          // for tmux send-keys, typed while the load screen shows
  std::function<bool(TmuxSession&)> after;  // what it leads to
  bool atOnce;                              // before the load screen's two seconds are over
};

// The first chart's data-load screen, with the text of Drawstat.asp and the
// progress bar, stays up two seconds on a running clock. A key typed
// meanwhile waits for the chart, whose "any key" it is; the help key
// interrupts at once.
TEST_F(TerminalTest, DataLoadScreenStaysTwoSecondsAndTakesTheKeysTypedMeanwhile) {
  const KeyDuringLoad cases[] = {
      {"a key for the chart", "x", [](TmuxSession& s) { return s.WaitForText(23, 30, kPrompt); }, false},
      {"the help key", "F1", [](TmuxSession& s) { return s.WaitForTextAnywhere("DRAWSTAT - SHORT HELP"); }, true},
  };
  for (const KeyDuringLoad& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases[0]) Start({});
    session_->SendKeys("5");
    ASSERT_TRUE(session_->WaitForTextAnywhere("FOR USING CHART")) << session_->Capture();
    const auto chosen = std::chrono::steady_clock::now();
    session_->SendKeys("1");  // ALL WINNING NUMBERS
    ASSERT_TRUE(session_->WaitForTextAnywhere("are SIMULATED")) << session_->Capture();
    session_->SendKeys(c.key);
    if (!c.atOnce) {
      std::this_thread::sleep_until(chosen + 1500ms);
      const std::vector<std::string> lines = session_->Lines();
      std::string screen;
      for (const std::string& line : lines) screen += line + "\n";
      EXPECT_NE(screen.find("are SIMULATED"), std::string::npos) << screen;
      EXPECT_NE(screen.find("This DATA LOAD occures only one time during the program."), std::string::npos) << screen;
      ASSERT_GE(lines.size(), 25u);
      EXPECT_NE(lines[24].find("\u2580\u2580\u2580"), std::string::npos) << lines[24];  // the bar
    }
    ASSERT_TRUE(c.after(*session_)) << session_->Capture();
    const auto shown = std::chrono::steady_clock::now() - chosen;
    if (c.atOnce)
      EXPECT_LT(shown, 1500ms);
    else
      EXPECT_GE(shown, 2s);
  }
}

TEST_F(TerminalTest, WaitingMenuUsesNoCpu) {
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return session_->Pid() != 0; }));
  const int pid = session_->Pid();
  std::this_thread::sleep_for(200ms);  // let start-up settle
  const long before = e2e::CpuTicks(pid);
  std::this_thread::sleep_for(2s);
  EXPECT_LE(e2e::CpuTicks(pid) - before, 1) << "ticks of CPU time while waiting for a key";
}

// The numbers of the quick pick on the screen: every run of digits.
std::vector<int> NumbersShown(const std::vector<std::string>& lines) {
  std::vector<int> numbers;
  for (const std::string& line : lines)
    for (size_t i = 0; i < line.size();) {
      if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
        ++i;
        continue;
      }
      const size_t end = line.find_first_not_of("0123456789", i);
      numbers.push_back(std::stoi(line.substr(i, end - i)));
      i = end == std::string::npos ? line.size() : end;
    }
  return numbers;
}

TEST_F(TerminalTest, LogoShowsItsKeyLineAndTheSixNumbersAsText) {
  dir_.Install({"DrawLogo.BMP"});  // not among the files installed for every test
  std::vector<int> first;
  for (int run = 0; run < 2; ++run) {
    session_.reset();
    e2e::TmuxOptions options;
    options.arguments = "--clock=3600";
    session_ = std::make_unique<TmuxSession>(dir_.path(), options);
    ASSERT_TRUE(session_->WaitForTextAnywhere(kLogoKeys)) << session_->Capture();
    std::vector<std::string> lines = session_->Lines();
    ASSERT_GE(lines.size(), 25u);
    EXPECT_NE(lines[24].find("<space> change numbers"), std::string::npos) << lines[24];
    lines.resize(24);  // the picture's rows
    const std::vector<int> numbers = NumbersShown(lines);
    ASSERT_EQ(numbers.size(), 6u) << session_->Capture();
    for (int n : numbers) EXPECT_TRUE(n >= 1 && n <= 50) << n;
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 6u);
    if (run == 0)
      first = numbers;
    else
      EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()), std::set<int>(first.begin(), first.end()));
    session_->SendKeys("Enter");
    EXPECT_TRUE(session_->WaitForText(7, 35, kMainMenu)) << session_->Capture();
  }
}

// Every session has a tmux server of its own: its socket goes with it.
// GNU screen inside the pane, as it comes: TERM=screen (8 colours) and its
// alternate screen off.
TEST(GnuScreenTest, ShowsTheDosColoursAndLeavesAClearScreenBehind) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  if (std::system("command -v screen >/dev/null 2>&1") != 0) GTEST_SKIP() << "GNU screen is not installed";
  TempDir dir;
  dir.Install();
  const std::filesystem::path sockets = dir.path() / "screens";
  std::filesystem::create_directory(sockets);
  std::filesystem::permissions(sockets, std::filesystem::perms::owner_all);
  e2e::TmuxOptions options;
  options.within = "SCREENDIR=" + sockets.string() + " screen -c /dev/null -T screen";
  TmuxSession s(dir.path(), options);
  ASSERT_TRUE(s.WaitForText(23, 30, kPrompt)) << s.Capture();
  const e2e::StyledScreen screen = e2e::ParseCapture(s.Capture(true));
  ASSERT_GE(screen.size(), 7u);
  EXPECT_EQ(screen[6][34].fg, 227);
  EXPECT_EQ(screen[6][34].bg, 94);
  Quit(s);
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return !s.Read("status").empty(); })) << s.Capture();
  EXPECT_EQ(s.Read("status"), "0\n");
  for (const std::string& line : s.Lines()) EXPECT_EQ(line.find_first_not_of(' '), std::string::npos) << line;
}

TEST(TmuxSessionTest, EndsWithItsServerAndItsSocket) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  std::filesystem::path socket;
  {
    TmuxSession session(dir.path());
    socket = session.SocketPath();
    ASSERT_TRUE(std::filesystem::exists(socket)) << socket;
  }
  EXPECT_FALSE(std::filesystem::exists(socket)) << socket;
}

// Without tmux: a terminal that cannot show the screen is refused on it in
// the DOS words (status 1), and one whose keys cannot be read, since
// standard input is not a terminal, before anything is written (status 2).
TEST(PlainTerminalTest, TerminalsThatCannotRunTheProgramAreRefused) {
  struct Case {
    const char* environment;
    int status;
    const char* out;
    std::string err;  // its one line begins so
  };
  const std::string sorry = "Sorry, but you must have a CGA, EGA or VGA display active to run Program.\n";
  const Case cases[] = {
      {"TERM=dumb", 1, sorry.c_str(), "drawstat: the terminal cannot show colours: TERM=dumb has no colours"},
      {"TERM=no-such-terminal-type", 1, sorry.c_str(),
       "drawstat: the terminal cannot show colours: TERM=no-such-terminal-type is not a terminal type known here"},
      {"-u TERM", 1, sorry.c_str(), "drawstat: the terminal cannot show colours: TERM is not set"},
      {"TERM=xterm", 2, "", "drawstat: standard input is not a terminal; use --display=headless with --keys\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    if (c.status == 2 && std::system("infocmp xterm >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "no terminfo entry for xterm";
    TempDir dir;
    dir.Install();  // so that the refusal is the one line on standard error
    const std::string command =
        "cd '" + dir.path().string() + "' && env " + c.environment + " '" DRAWSTAT_BINARY "' </dev/null >out 2>err";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_EQ(dir.Read("out"), c.out);
    // In plain words, after the end: what is wrong, and what to do.
    const std::string err = dir.Read("err");
    EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    if (c.status == 1) {
      EXPECT_NE(err.find("run drawstat in a colour terminal"), std::string::npos) << err;
    }
  }
}

// Keys from the terminal but the screen sent to a file (drawstat >log): the
// screen would go where nobody sees it while the keys are typed blind.
TEST(PlainTerminalTest, AScreenSentAwayFromTheTerminalIsRefusedBeforeAnythingIsWritten) {
  if (std::system("infocmp xterm-256color >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no terminfo entry for xterm-256color";
  TempDir dir;
  dir.Install();
  e2e::PtyOptions options;
  options.output = (dir.path() / "out").string();
  options.errors = (dir.path() / "err").string();
  e2e::PtySession session(dir.path(), options);
  const std::optional<int> status = session.WaitForExit(5s);
  if (!status) kill(session.pid(), SIGKILL), session.WaitForExit(5s);
  ASSERT_EQ(status, 2);
  EXPECT_EQ(dir.Read("out"), "");
  EXPECT_EQ(session.output(), "");
  EXPECT_EQ(dir.Read("err"),
            "drawstat: standard output is not a terminal; run drawstat without redirecting its output, or use "
            "--display=headless with --dump\n");
}

}  // namespace
