// The DOS colours in a real xterm of 8 colours (TERM=xterm, xterm's own
// default) on a virtual X server: the main menu's yellow on brown as a VGA
// shows them, legible, and xterm's own colours back once the program has
// ended, however it ended: a cell of colour 3 printed after the end is
// xterm's olive again.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "e2e/xterm/xterm_window.h"

namespace {

using e2e::Xterm;
using testing_support::Canvas;
using testing_support::Rgb8;
using namespace std::chrono_literals;

constexpr Rgb8 kVgaBrown{0xAA, 0x55, 0x00}, kVgaYellow{0xFF, 0xFF, 0x55}, kXtermColour3{0xCD, 0xCD, 0x00};

bool Near(Rgb8 a, Rgb8 b, int levels = 3) {
  return std::abs(a.r - b.r) <= levels && std::abs(a.g - b.g) <= levels && std::abs(a.b - b.b) <= levels;
}

// The contrast ratio of two colours, as the web's accessibility guidelines reckon it.
double Contrast(Rgb8 a, Rgb8 b) {
  auto luminance = [](Rgb8 c) {
    auto linear = [](int v) {
      const double s = v / 255.0;
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text colour of the cells of a row from `col` on: the pixel that
// differs most from the background.
Rgb8 TextColour(const Canvas& shot, int row, int col, int cells, Rgb8 background) {
  Rgb8 best = background;
  int bestDistance = -1;
  for (int c = col; c < col + cells; ++c)
    for (int y = 0; y < Xterm::kCellHeight; ++y)
      for (int x = 0; x < Xterm::kCellWidth; ++x) {
        const Rgb8 p = Xterm::Pixel(shot, row, c, x, y);
        const int d = std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b);
        if (d > bestDistance) best = p, bestDistance = d;
      }
  return best;
}

std::string Hex(Rgb8 c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

struct Ending {
  const char* what;
  const char* arguments;
  int signal;  // 0: the quit keys
  int status;
  Rgb8 brown;  // how the menu's background shows
};

TEST(XtermPaletteTest, TheMenuIsYellowOnTheVgasBrownAndXtermsOwnColoursComeBackAtTheEnd) {
  if (std::string missing = e2e::XServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  if (std::string missing = e2e::XtermMissing(); !missing.empty()) GTEST_SKIP() << missing;
  e2e::XServer x(1024, 768);
  if (!x.started()) GTEST_SKIP() << x.failure();
  const Ending runs[] = {
      {"quit", "", 0, 0, kVgaBrown},
      {"SIGTERM", "", SIGTERM, 143, kVgaBrown},
      {"a crash", "", SIGSEGV, 139, kVgaBrown},
      {"--colours=terminal leaves xterm's palette alone", "--colours=terminal", SIGTERM, 143, kXtermColour3},
  };
  e2e::XtermOptions options;
  options.term = "xterm";
  options.withLogo = false;
  options.after = "printf '\\033[H\\033[2J\\033[43m   \\033[0m'";  // a cell in colour 3 after the end
  for (const Ending& run : runs) {
    SCOPED_TRACE(run.what);
    Xterm xterm(x, std::string("drawstat-palette-") + std::to_string(&run - runs), run.arguments, options);
    if (!xterm.started()) GTEST_SKIP() << "xterm did not start";
    if (!xterm.hasFont()) GTEST_SKIP() << "xterm has no 10x20 font here";

    // The main menu: row 5 is blank, row 7 holds "MAIN MENU" from column 35.
    const Canvas menu = xterm.WaitFor([&](const Canvas& shot) {
      return Near(Xterm::Pixel(shot, 5, 1, 5, 10), run.brown) && TextColour(shot, 7, 35, 9, run.brown) != run.brown;
    });
    const Rgb8 background = Xterm::Pixel(menu, 5, 1, 5, 10), text = TextColour(menu, 7, 35, 9, background);
    EXPECT_TRUE(Near(background, run.brown)) << Hex(background) << "\n" << xterm.log();
    if (run.brown == kVgaBrown) {
      EXPECT_TRUE(Near(text, kVgaYellow)) << Hex(text);
      EXPECT_GE(Contrast(text, background), 4.5) << Hex(text) << " on " << Hex(background);
    }

    if (run.signal) {
      ASSERT_GT(xterm.program(), 0);
      kill(xterm.program(), run.signal);
    } else {
      Canvas shown = menu;
      for (const char* key : {"8", "Escape", "x"}) {  // the order form, the farewell, the end
        xterm.Keys(key);
        if (*key == 'x') break;
        shown = xterm.WaitFor([&](const Canvas& shot) { return shot.pixels != shown.pixels; });
        std::this_thread::sleep_for(500ms);
      }
    }
    EXPECT_EQ(xterm.WaitForExit(20s), run.status) << xterm.log();
    // Once the cell is printed (and the rows below it cleared).
    const Canvas after = xterm.WaitFor(
        [](const Canvas& shot) { return Xterm::Pixel(shot, 1, 2, 5, 10) != Xterm::Pixel(shot, 2, 2, 5, 10); });
    EXPECT_TRUE(Near(Xterm::Pixel(after, 1, 2, 5, 10), kXtermColour3, 0)) << Hex(Xterm::Pixel(after, 1, 2, 5, 10));
  }
}

}  // namespace
