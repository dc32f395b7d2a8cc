// The terminal's pictures in a real xterm (as a VT340, which takes sixel) on
// a virtual X server: the window photographed and held against --png of the
// same screens, and a text screen after a picture against the same text
// screen in an xterm that never showed one.

#include <gtest/gtest.h>

#include <thread>

#include "e2e/xterm/xterm_window.h"
#include "support/picture_replay.h"

namespace {

using e2e::Xterm;
using testing_support::Canvas;
using testing_support::PngAfter;
using namespace std::chrono_literals;

// Sixel colours are percentages, and xterm rounds them again.
constexpr double kTolerance = 3.0;

// The picture's error where the 80x25 screen's middle shows it enlarged sx, sy.
double Error(const Canvas& shot, const Canvas& picture, int sx, int sy) {
  const int x0 = Xterm::kBorder + (80 * Xterm::kCellWidth - picture.width * sx) / 2;
  const int y0 = Xterm::kBorder + (25 * Xterm::kCellHeight - picture.height * sy) / 2;
  return testing_support::MeanError(shot, x0, y0, sx, sy, picture);
}

TEST(XtermPicturesTest, LogoQuickPickAndGridAreSixelPicturesAndTextScreensLeaveNoneBehind) {
  if (std::string missing = e2e::XServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  if (std::string missing = e2e::XtermMissing(); !missing.empty()) GTEST_SKIP() << missing;
  e2e::XServer x(1280, 1024);
  if (!x.started()) GTEST_SKIP() << x.failure();
  const Canvas logo = PngAfter(DRAWSTAT_BINARY, ""), quickPick = PngAfter(DRAWSTAT_BINARY, "x "),
               grid = PngAfter(DRAWSTAT_BINARY, "{Enter}1");

  // As a VT340, which takes sixel, with the colour registers a 256-colour screen needs.
  e2e::XtermOptions vt340;
  vt340.xtermArguments = {"-ti", "vt340", "-xrm", "XTerm*numColorRegisters: 256"};

  // The main menu as an xterm shows it that never had a picture.
  Xterm plain(x, "drawstat-plain", "--pixels=off", vt340);
  if (!plain.started()) GTEST_SKIP() << "xterm did not start";
  if (!plain.hasFont()) GTEST_SKIP() << "xterm has no 10x20 font here";
  // The logo in half blocks: far from its pixels, but nearer than the black before it.
  plain.WaitFor([&](const Canvas& shot) { return Error(shot, logo, 2, 2) < 60; });
  plain.Keys("Return");
  std::this_thread::sleep_for(1s);
  const Canvas menu = plain.Photograph();
  auto isMenu = [&](const Canvas& shot) { return shot.pixels == menu.pixels; };

  Xterm xterm(x, "drawstat-sixel", "", vt340);
  ASSERT_TRUE(xterm.started());
  Canvas shot = xterm.WaitFor([&](const Canvas& s) { return Error(s, logo, 2, 2) < kTolerance; });
  EXPECT_LT(Error(shot, logo, 2, 2), kTolerance) << xterm.log();
  xterm.Keys("space");
  shot = xterm.WaitFor([&](const Canvas& s) { return Error(s, quickPick, 2, 2) < kTolerance; });
  EXPECT_LT(Error(shot, quickPick, 2, 2), kTolerance);
  xterm.Keys("Return");
  EXPECT_TRUE(isMenu(xterm.WaitFor(isMenu))) << "the main menu differs from the one that never had a picture";
  xterm.Keys("1");
  shot = xterm.WaitFor([&](const Canvas& s) { return Error(s, grid, 1, 2) < kTolerance; });
  EXPECT_LT(Error(shot, grid, 1, 2), kTolerance);
  xterm.Keys("Escape");
  EXPECT_TRUE(isMenu(xterm.WaitFor(isMenu))) << "the grid left some of its picture behind";
}

}  // namespace
