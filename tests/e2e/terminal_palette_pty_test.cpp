// The terminal's palette end to end: the built program on a pseudo-terminal
// that plays an xterm of 8 colours (TERM=xterm) and answers the query of
// its palette. The VGA's colours go in once the answers came, and the
// answered colours come back (the unanswered reset) on every way out, on
// Ctrl-Z too, and in again when the program goes on. Terminals whose
// palette is not set get none of it, and the advice on standard error.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>

#include "e2e/pty_session.h"
#include "support/temp_dir.h"

namespace {

using e2e::PtyOptions;
using e2e::PtySession;
using testing_support::TempDir;
using namespace std::chrono_literals;

const std::string kMainMenu = "MAIN MENU";

// xterm's own colours 0-14 as it answers them; 15 goes unanswered.
const std::string kXtermColours[15] = {"0;rgb:0000/0000/0000",  "1;rgb:cdcd/0000/0000",  "2;rgb:0000/cdcd/0000",
                                       "3;rgb:cdcd/cdcd/0000",  "4;rgb:0000/0000/eeee",  "5;rgb:cdcd/0000/cdcd",
                                       "6;rgb:0000/cdcd/cdcd",  "7;rgb:e5e5/e5e5/e5e5",  "8;rgb:7f7f/7f7f/7f7f",
                                       "9;rgb:ffff/0000/0000",  "10;rgb:0000/ffff/0000", "11;rgb:ffff/ffff/0000",
                                       "12;rgb:5c5c/5c5c/ffff", "13;rgb:ffff/0000/ffff", "14;rgb:1234/5678/9abc"};

// Each answer, sent back as it came, sets that entry as it was.
std::string XtermAnswers() {
  std::string out;
  for (const std::string& colour : kXtermColours) out += "\x1b]4;" + colour + "\x1b\\";
  return out;
}
const std::string kGivenBack = XtermAnswers() + "\x1b]104;15\x1b\\";
// Brown (DOS 6) into entry 3, yellow (DOS 14) into 11: the first and the last the menu needs.
const std::string kBrownIn = "\x1b]4;3;rgb:aa/55/00\x1b\\", kYellowIn = "\x1b]4;11;rgb:ff/ff/55\x1b\\";

enum class Answers { kNone, kDeviceAttributes, kPalette };

// Answers the start-up query once its last part (the device attributes) has come.
PtySession::Answer Answering(Answers answers) {
  return [answers](const std::string& output, size_t fresh) {
    const size_t query = output.find("\x1b[c", fresh < 2 ? 0 : fresh - 2);
    if (answers == Answers::kNone || query == std::string::npos || query + 3 <= fresh) return std::string();
    return (answers == Answers::kPalette ? XtermAnswers() : "") + "\x1b[?62;22c";
  };
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

struct Ending {
  const char* what;
  int signal;  // 0: the quit keys
  int status;
};

TEST(TerminalPalettePtyTest, TheVgaColoursGoInAndTheTerminalsComeBackOnEveryWayOut) {
  const Ending endings[] = {{"quit", 0, 0}, {"SIGTERM", SIGTERM, 143}, {"a crash", SIGSEGV, 139}};
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.what);
    TempDir dir;
    dir.Install();
    PtyOptions options;
    options.term = "xterm";
    PtySession s(dir.path(), options, Answering(Answers::kPalette));
    ASSERT_TRUE(s.WaitFor([](const std::string& o) { return o.find(kMainMenu) != o.npos; })) << s.output();
    const std::string& out = s.output();
    const size_t in = out.find(kBrownIn);
    ASSERT_NE(in, std::string::npos);
    EXPECT_LT(out.find(kYellowIn), out.find(kMainMenu));
    // The bright colours as themselves (SGR 90-97), never as bold.
    EXPECT_NE(out.find("\x1b[93m"), std::string::npos);
    EXPECT_EQ(out.find("\x1b[1m"), std::string::npos);
    EXPECT_EQ(out.find(kGivenBack), std::string::npos);

    if (ending.signal) {
      kill(s.pid(), ending.signal);
    } else {
      s.Send("8");
      ASSERT_TRUE(s.WaitFor([](const std::string& o) { return o.find("<PgDn>") != o.npos; }));
      s.Send("\x1b");
      ASSERT_TRUE(s.WaitFor([](const std::string& o) { return o.find("Press any key to quit") != o.npos; }));
      s.Send("x");
    }
    EXPECT_EQ(s.WaitForExit(), ending.status);
    EXPECT_EQ(Count(out, kGivenBack), 1u);
    EXPECT_GT(out.find(kGivenBack), in);
    EXPECT_EQ(Count(out, kBrownIn), 1u);
  }
}

TEST(TerminalPalettePtyTest, CtrlZGivesThePaletteBackAndGoingOnSetsItAgain) {
  TempDir dir;
  dir.Install();
  PtyOptions options;
  options.term = "xterm";
  options.job = true;  // so that Ctrl-Z stops it
  PtySession s(dir.path(), options, Answering(Answers::kPalette));
  ASSERT_TRUE(s.WaitFor([](const std::string& o) { return o.find(kMainMenu) != o.npos; })) << s.output();
  const std::string& out = s.output();
  const size_t in = out.find(kBrownIn);
  ASSERT_NE(in, std::string::npos);

  s.Send("\x1a");  // Ctrl-Z
  const pid_t program = s.program();
  ASSERT_NE(program, s.pid());
  ASSERT_TRUE(s.WaitFor([&](const std::string& o) { return o.find(kGivenBack) != o.npos; }));
  const size_t back = out.find(kGivenBack);
  EXPECT_GT(back, in);
  EXPECT_TRUE(s.WaitFor([&](const std::string&) { return ProcessState(program) == 'T'; }, 5000ms))
      << "the program did not stop";
  EXPECT_EQ(out.find(kBrownIn, back), std::string::npos) << "set again while stopped";

  const size_t stopped = out.size();
  kill(program, SIGCONT);
  ASSERT_TRUE(s.WaitFor([&](const std::string& o) { return o.find(kMainMenu, stopped) != o.npos; }));
  const size_t again = out.find(kBrownIn, back);
  ASSERT_NE(again, std::string::npos);
  EXPECT_LT(again, out.find(kMainMenu, stopped));

  kill(program, SIGTERM);
  EXPECT_EQ(s.WaitForExit(), 143);
  EXPECT_EQ(Count(out, kGivenBack), 2u);
  EXPECT_GT(out.rfind(kGivenBack), again);
}

TEST(TerminalPalettePtyTest, TerminalsWhosePaletteIsNotSetGetNoneOfItAndTheAdviceOnce) {
  struct Case {
    const char* what;
    std::string term;
    std::vector<std::string> environment, arguments;
    Answers answers;
    bool paletteAsked;  // the query has the palette's part
    std::string set;    // what sets the palette; empty: nothing
    std::string note;   // standard error
  };
  const std::string noAnswer =
      "drawstat: this terminal (TERM=xterm) showed the DOS colours through its own palette; TERM=xterm-256color "
      "shows them as a VGA does\n";
  const Case cases[] = {
      {"a terminal that answers no query", "xterm", {}, {}, Answers::kNone, true, "", noAnswer},
      {"one that answers all but the palette, --pixels=off: the palette is still asked",
       "xterm",
       {},
       {"--pixels=off"},
       Answers::kDeviceAttributes,
       true,
       "",
       noAnswer},
      {"--colours=terminal", "xterm", {}, {"--colours=terminal"}, Answers::kPalette, false, "", ""},
      {"256 colours", "xterm-256color", {}, {}, Answers::kPalette, false, "", ""},
      // Which take 256-colour SGR whatever TERM says: no advice needed.
      {"inside tmux", "screen", {"TMUX=/tmp/tmux-1000/default,4242,0"}, {}, Answers::kPalette, false, "", ""},
      {"the Linux console: set in its own form, never asked",
       "linux",
       {},
       {},
       Answers::kNone,
       false,
       "\x1b]P3aa5500",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Install();
    PtyOptions options;
    options.term = c.term;
    options.environment = c.environment;
    options.arguments = c.arguments;
    options.errors = (dir.path() / "errors").string();
    PtySession s(dir.path(), options, Answering(c.answers));
    ASSERT_TRUE(s.WaitFor([](const std::string& o) { return o.find(kMainMenu) != o.npos; })) << s.output();
    kill(s.pid(), SIGTERM);
    EXPECT_EQ(s.WaitForExit(), 143);
    const std::string& out = s.output();
    EXPECT_EQ(out.find("\x1b]4;0;?") != std::string::npos, c.paletteAsked);
    EXPECT_EQ(out.find("rgb:"), std::string::npos);
    EXPECT_EQ(out.find("\x1b]104"), std::string::npos);
    if (c.set.empty()) {
      EXPECT_EQ(out.find("\x1b]P"), std::string::npos);
      EXPECT_EQ(out.find("\x1b]R"), std::string::npos);
    } else {
      EXPECT_LT(out.find(c.set), out.find(kMainMenu));
      EXPECT_GT(out.rfind("\x1b]R"), out.find(kMainMenu));  // reset on the way out
    }
    EXPECT_EQ(dir.Read("errors"), c.note);
  }
}

TEST(TerminalPalettePtyTest, InsideTmuxOrScreenAnEightColourTypeGetsTheVgaColoursIn256ColourSgr) {
  const struct {
    const char* what;
    std::vector<std::string> environment;
    std::string yellow, brown;
  } cases[] = {
      {"tmux", {"TMUX=/tmp/tmux-1000/default,4242,0"}, "\x1b[38;5;227m", "\x1b[48;5;94m"},
      {"tmux, direct colour outside",
       {"TMUX=/tmp/tmux-1000/default,4242,0", "COLORTERM=truecolor"},
       "\x1b[38;2;255;255;85m",
       "\x1b[48;2;170;85;0m"},
      {"GNU screen: never direct", {"STY=4242.pts-0.host", "COLORTERM=truecolor"}, "\x1b[38;5;227m", "\x1b[48;5;94m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Install();
    PtyOptions options;
    options.term = "screen";
    options.environment = c.environment;
    PtySession s(dir.path(), options);
    ASSERT_TRUE(s.WaitFor([](const std::string& o) { return o.find(kMainMenu) != o.npos; })) << s.output();
    const std::string menu = s.output().substr(0, s.output().find(kMainMenu));
    EXPECT_NE(menu.rfind(c.yellow), std::string::npos);
    EXPECT_NE(menu.rfind(c.brown), std::string::npos);
    EXPECT_EQ(s.output().find("\x1b]4;"), std::string::npos);  // no palette asked or set
    kill(s.pid(), SIGTERM);
    EXPECT_EQ(s.WaitForExit(), 143);
  }
}

}  // namespace
