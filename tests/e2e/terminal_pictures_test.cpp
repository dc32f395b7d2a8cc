// Graphics screens as pictures, end to end: the built program on a
// pseudo-terminal that answers the start-up query as a kitty or a sixel
// terminal would; what it is sent, read back by the tests' own reader of
// the protocols, against --png of the same screens. And terminals that are
// not asked, or do not answer, get no pictures at all.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>

#include "e2e/drawstat_process.h"
#include "e2e/pty_session.h"
#include "support/picture_replay.h"
#include "support/temp_dir.h"

namespace {

using e2e::PtyOptions;
using e2e::PtySession;
using testing_support::Canvas;
using testing_support::PictureReplay;
using testing_support::PngAfter;
using testing_support::TempDir;
using namespace std::chrono_literals;

constexpr const char* kClock = "--clock=3600";  // as PngAfter has it: the same quick-pick numbers
const std::string kHalfBlock = "\u2580";

// Answers the start-up query once its last part has come.
PtySession::Answer Answering(const std::string& replies) {
  return [replies](const std::string& output, size_t fresh) {
    const size_t query = output.find("\x1b[c", fresh < 2 ? 0 : fresh - 2);
    return query != std::string::npos && query + 3 > fresh ? replies : std::string();
  };
}

bool Black(const Canvas& canvas) {
  return std::all_of(canvas.pixels.begin(), canvas.pixels.end(),
                     [](const testing_support::Rgb8& c) { return c == testing_support::Rgb8{}; });
}

struct Protocol {
  const char* what;
  std::string replies;
  double tolerance;  // mean error of a component; sixel colours are percentages
};

TEST(TerminalPicturesTest, LogoQuickPickAndGridArriveAsTheirPicturesAndTextLeavesNoneBehind) {
  const Canvas logo = PngAfter(DRAWSTAT_BINARY, ""), quickPick = PngAfter(DRAWSTAT_BINARY, "x "),
               grid = PngAfter(DRAWSTAT_BINARY, "{Enter}1");
  ASSERT_EQ(logo.width, 320);
  ASSERT_EQ(grid.width, 640);
  const Protocol protocols[] = {
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b]4;3;rgb:aaaa/5555/0000\x1b\\\x1b[?62;22c", 0},
      {"sixel", "\x1b]4;3;rgb:cdcd/cdcd/0000\x1b\\\x1b[?1;0;1024S\x1b[?63;1;2;4;6;9;15;22c", 1.5},
  };
  for (const Protocol& p : protocols) {
    SCOPED_TRACE(p.what);
    TempDir dir;
    dir.Install();
    dir.Install({"DrawLogo.BMP"});
    PtyOptions options;
    options.arguments = {kClock};
    PtySession s(dir.path(), options, Answering(p.replies));
    PictureReplay replay(25, 80, 10, 20);
    size_t fed = 0;
    // The terminal shows `picture`, enlarged sx, sy, in the middle of its 800x500 pixels.
    auto shows = [&](const Canvas& picture, int sx, int sy) {
      return [&, sx, sy](const std::string& output) {
        replay.Feed(std::string_view(output).substr(fed));
        fed = output.size();
        return testing_support::MeanError(replay.Shown(), 80, 50, sx, sy, picture) <= p.tolerance;
      };
    };
    // The logo's first frame: a picture, or half blocks where this build has no sixel encoder.
    ASSERT_TRUE(s.WaitFor([](const std::string& o) {
      return o.find("\x1bP") != o.npos || o.find("a=T") != o.npos || o.find(kHalfBlock) != o.npos;
    }));
    if (s.output().find(kHalfBlock) != std::string::npos) GTEST_SKIP() << "built without libsixel: no sixel pictures";
    ASSERT_TRUE(s.WaitFor(shows(logo, 2, 2))) << replay.error();
    EXPECT_EQ(replay.error(), "");

    // Waiting on the logo costs nothing.
    const long before = e2e::CpuTicks(s.pid());
    s.ReadFor(1500ms);
    EXPECT_LE(e2e::CpuTicks(s.pid()) - before, 1) << "ticks of CPU time while the logo waits for a key";

    s.Send(" ");
    EXPECT_TRUE(s.WaitFor(shows(quickPick, 2, 2)));
    const size_t menu = s.output().size();
    s.Send("\r");
    EXPECT_TRUE(s.WaitFor([&](const std::string& output) {
      shows(logo, 2, 2)(output);  // feeds the reader
      return output.find("MAIN MENU", menu) != std::string::npos && Black(replay.Shown()) &&
             replay.kittyImages().empty();
    })) << "a picture is left behind the main menu";
    s.Send("1");
    EXPECT_TRUE(s.WaitFor(shows(grid, 1, 2)));
    EXPECT_EQ(replay.error(), "");
  }
}

TEST(TerminalPicturesTest, TerminalsNotAskedOrNotAnsweringGetNoPictures) {
  struct Case {
    const char* what;
    std::vector<std::string> environment, arguments;
    bool asked, pictures;
    std::string term = "xterm-256color";
  };
  const Case cases[] = {
      {"a terminal that answers nothing", {}, {}, true, false},
      {"inside tmux", {"TMUX=/tmp/tmux-1000/default,4242,0"}, {}, false, false},
      {"inside screen", {"STY=4242.pts-3.host"}, {}, false, false},
      {"the Linux console", {}, {}, false, false, "linux"},
      {"--pixels=off", {}, {"--pixels=off"}, false, false},
      {"--pixels=kitty: no question, and pictures", {}, {"--pixels=kitty"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Install();
    dir.Install({"DrawLogo.BMP"});
    PtyOptions options;
    options.term = c.term;
    options.environment = c.environment;
    options.arguments = c.arguments;
    options.arguments.push_back(kClock);
    PtySession s(dir.path(), options);
    // The logo as a picture, or in half blocks (the Linux console has them too).
    const std::string shown = c.pictures ? "a=T" : kHalfBlock;
    ASSERT_TRUE(s.WaitFor([&](const std::string& o) { return o.find(shown) != o.npos; }));
    const std::string& out = s.output();
    const size_t query = out.find("\x1b[c");
    EXPECT_EQ(query != std::string::npos, c.asked);
    EXPECT_EQ(out.find("\x1b_G") != std::string::npos, c.asked || c.pictures);  // the query's own, or pictures
    EXPECT_EQ(out.find("a=T") != std::string::npos, c.pictures);
    EXPECT_EQ(out.find("\x1bP"), std::string::npos);  // no sixel
    if (query != std::string::npos) {
      // The wait for answers ends at its timeout.
      const auto waited = s.TimeOf(query + 3) - s.TimeOf(query);
      EXPECT_LT(waited, 1000ms);
    }
  }
}

TEST(TerminalPicturesTest, ACrashTakesThePicturesAwayAsLeavingDoes) {
  const Protocol protocols[] = {
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;22c", 0},
      {"sixel", "\x1b[?1;0;1024S\x1b[?63;1;2;4;6;9;15;22c", 0},
  };
  for (const Protocol& p : protocols) {
    SCOPED_TRACE(p.what);
    TempDir dir;
    dir.Install();
    dir.Install({"DrawLogo.BMP"});
    PtyOptions options;
    options.arguments = {kClock};
    PtySession s(dir.path(), options, Answering(p.replies));
    ASSERT_TRUE(s.WaitFor([](const std::string& o) {
      return o.find("\x1bP") != o.npos || o.find("a=T") != o.npos || o.find(kHalfBlock) != o.npos;
    }));
    if (s.output().find(kHalfBlock) != std::string::npos) GTEST_SKIP() << "built without libsixel: no sixel pictures";
    s.ReadFor(300ms);  // the whole logo
    kill(s.pid(), SIGSEGV);
    EXPECT_EQ(s.WaitForExit(), 128 + SIGSEGV);
    const std::string& out = s.output();
    if (std::string(p.what) == "kitty") {
      PictureReplay replay(25, 80, 10, 20);
      replay.Feed(out);
      EXPECT_EQ(replay.error(), "");
      EXPECT_TRUE(replay.kittyImages().empty()) << replay.kittyImages().size() << " images left";
    } else {
      const size_t back = out.rfind("\x1b[?80;8452r");
      ASSERT_NE(back, std::string::npos) << "the sixel modes were not put back";
      EXPECT_GT(back, out.rfind("\x1bP"));
    }
  }
}

}  // namespace
