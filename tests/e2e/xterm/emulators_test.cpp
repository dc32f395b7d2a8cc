// The terminal front end in the terminals people use besides xterm, each at
// 80x24 and as it comes, on a virtual X server: kitty (Alt as an ESC
// prefix), Konsole (takes a 25th row into its pty but not its window) and
// mlterm (takes it): what shows, the keys, and the size the shell gets back.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "e2e/xterm/emulator_window.h"

namespace {

using e2e::Emulator;
using e2e::EmulatorWindow;
using testing_support::Canvas;
using namespace std::chrono_literals;

// Where in the photograph `picture`, enlarged sx x sy, is shown best: the
// share of its pixels shown within 2 a channel there.
double ShownWithin2(const Canvas& shot, const Canvas& picture, int sx, int sy) {
  const int w = picture.width * sx, h = picture.height * sy;
  if (picture.pixels.empty() || shot.width < w || shot.height < h) return 0;
  auto near = [](testing_support::Rgb8 a, testing_support::Rgb8 b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  };
  auto share = [&](int x0, int y0, int step) {
    int good = 0, all = 0;
    for (int py = 0; py < picture.height; py += step)
      for (int px = 0; px < picture.width; px += step, ++all)
        good += near(shot.At(x0 + px * sx, y0 + py * sy), picture.At(px, py));
    return double(good) / all;
  };
  int bestX = 0, bestY = 0;
  double best = -1;
  for (int y0 = 0; y0 + h <= shot.height; ++y0)  // a few pixels of each place first
    for (int x0 = 0; x0 + w <= shot.width; ++x0)
      if (const double s = share(x0, y0, 23); s > best) best = s, bestX = x0, bestY = y0;
  double whole = 0;
  for (int y0 = std::max(0, bestY - 3); y0 <= std::min(shot.height - h, bestY + 3); ++y0)
    for (int x0 = std::max(0, bestX - 3); x0 <= std::min(shot.width - w, bestX + 3); ++x0)
      whole = std::max(whole, share(x0, y0, 1));
  return whole;
}

class EmulatorTest : public ::testing::Test {
 protected:
  // The X server, or why the test cannot run.
  std::string Start(Emulator emulator) {
    if (std::string missing = e2e::XServer::Missing(); !missing.empty()) return missing;
    if (std::string missing = e2e::EmulatorMissing(emulator); !missing.empty()) return missing;
    x_ = std::make_unique<e2e::XServer>(1280, 1024);
    return x_->started() ? "" : x_->failure();
  }
  // Photographs until the window differs from `before` and holds still.
  static Canvas ChangedFrom(const EmulatorWindow& w, const Canvas& before) {
    for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
      const Canvas shot = w.Steady();
      if (shot.pixels != before.pixels) return shot;
    }
    return before;
  }
  std::unique_ptr<e2e::XServer> x_;
};

TEST_F(EmulatorTest, KittySendsAltAsAPrefixAndAltKeysAreNotEscAndAKey) {
  if (std::string why = Start(Emulator::kKitty); !why.empty()) GTEST_SKIP() << why;
  EmulatorWindow kitty(*x_, Emulator::kKitty, "");
  if (!kitty.started()) GTEST_SKIP() << "kitty did not start here (it needs OpenGL 3.3)";
  const Canvas menu = kitty.Steady();
  kitty.Keys("alt+1");  // Esc and 1 would open the grid
  std::this_thread::sleep_for(700ms);
  EXPECT_TRUE(kitty.Photograph().pixels == menu.pixels) << "Alt+1 did something at the main menu";
  kitty.Keys("1");
  const Canvas grid = ChangedFrom(kitty, menu);
  ASSERT_TRUE(grid.pixels != menu.pixels) << "1 did not open the grid";
  kitty.Keys("alt+d");  // Esc and d would leave it
  std::this_thread::sleep_for(700ms);
  EXPECT_TRUE(kitty.Photograph().pixels == grid.pixels) << "Alt+d did something on the grid";
  kitty.Keys("Escape");
  EXPECT_TRUE(ChangedFrom(kitty, grid).pixels == menu.pixels) << "Esc did not leave the grid";
}

TEST_F(EmulatorTest, KonsoleKeepsItsTwentyFourRowsAndGetsThemBackAfterACrash) {
  if (std::string why = Start(Emulator::kKonsole); !why.empty()) GTEST_SKIP() << why;
  EmulatorWindow konsole(*x_, Emulator::kKonsole, "", true);
  if (!konsole.started()) GTEST_SKIP() << "Konsole did not start here";
  const Canvas logo = testing_support::PngAfter(DRAWSTAT_BINARY, ""),
               grid = testing_support::PngAfter(DRAWSTAT_BINARY, "{Enter}1");
  // It took 25 rows into its pty, kept its window of 24: asked back, and
  // the pictures drawn in its cells of 18 pixels (its own answer), whole.
  // (Konsole shows the size it takes over the window for a while.)
  auto shows = [&](const Canvas& picture, int sx, int sy) {
    double share = 0;
    for (auto until = std::chrono::steady_clock::now() + 10s;
         share <= 0.99 && std::chrono::steady_clock::now() < until;)
      share = ShownWithin2(konsole.Steady(), picture, sx, sy);
    return share;
  };
  EXPECT_GT(shows(logo, 2, 2), 0.99);
  EXPECT_EQ(konsole.Size(), (std::pair{24, 80}));
  konsole.Keys("Return 1");
  EXPECT_GT(shows(grid, 1, 2), 0.99);
  kill(konsole.program(), SIGSEGV);
  EXPECT_EQ(konsole.WaitForExit(10s), 128 + SIGSEGV);
  EXPECT_EQ(konsole.Read("after"), "24 80\n");
}

TEST_F(EmulatorTest, MltermGrowsToTwentyFiveRowsAndGivesThemBackOnCtrlZAndAfterACrash) {
  if (std::string why = Start(Emulator::kMlterm); !why.empty()) GTEST_SKIP() << why;
  EmulatorWindow mlterm(*x_, Emulator::kMlterm, "");
  if (!mlterm.started()) GTEST_SKIP() << "mlterm did not start here";
  mlterm.Steady();
  EXPECT_EQ(mlterm.Size(), (std::pair{25, 80}));
  mlterm.Keys("ctrl+z");
  for (auto until = std::chrono::steady_clock::now() + 10s;
       mlterm.Read("stopped").empty() && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(50ms);
  EXPECT_EQ(mlterm.Read("stopped"), "24 80\n");
  // The shell's fg: 25 rows asked for again.
  mlterm.Steady();
  EXPECT_EQ(mlterm.Size(), (std::pair{25, 80}));
  kill(mlterm.program(), SIGSEGV);
  EXPECT_EQ(mlterm.WaitForExit(10s), 128 + SIGSEGV);
  EXPECT_EQ(mlterm.Read("after"), "24 80\n");
}

}  // namespace
