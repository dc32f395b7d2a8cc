// The viewer's and the farewell's windows in a real terminal: the shade and
// the box drawing arrive as their characters, in their colours.

#include <gtest/gtest.h>

#include <memory>

#include "e2e/tmux_session.h"
#include "support/headless_pc.h"

namespace {

using e2e::TmuxSession;
using testing_support::TempDir;

// ANSI colour numbers of the DOS colours used here.
constexpr int kBlack = 0, kRed = 1, kBlue = 4, kMagenta = 5, kCyan = 6, kGrey = 7, kYellow = 11, kWhite = 15;

struct Expected {
  int row, col;
  const char* text;
  int fg, bg;
};

void ExpectCells(const TmuxSession& session, std::initializer_list<Expected> cells) {
  const e2e::StyledScreen screen = e2e::ParseCapture(session.Capture(true));
  for (const Expected& e : cells) {
    SCOPED_TRACE(::testing::Message() << "row " << e.row << ", column " << e.col);
    ASSERT_LT(size_t(e.row - 1), screen.size());
    ASSERT_LT(size_t(e.col - 1), screen[e.row - 1].size());
    const e2e::StyledCell& cell = screen[e.row - 1][e.col - 1];
    EXPECT_EQ(cell.text, e.text);
    EXPECT_EQ(cell.fg, e.fg);
    EXPECT_EQ(cell.bg, e.bg);
  }
}

TEST(ViewerTerminalTest, ShadeAndDoubleFramesShowAsTheirCharactersInTheirColours) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.Install();
  // The terminal's own palette, so that the colours read as ANSI numbers.
  e2e::TmuxOptions options;
  options.arguments = "--colours=terminal";
  TmuxSession s(dir.path(), options);
  ASSERT_TRUE(s.WaitForText(23, 30, "ENTER YOUR CHOICE ( 1 THRU 8 )")) << s.Capture();

  s.SendKeys("3");
  ASSERT_TRUE(s.WaitForText(19, 33, "Press Esc to Exit")) << s.Capture();
  ASSERT_TRUE(s.WaitForText(9, 28, "Select File to View")) << s.Capture();
  ExpectCells(s, {
                     {1, 1, "\u2591", kGrey, kMagenta},  // the light-shade backdrop
                     {25, 80, "\u2591", kGrey, kMagenta},
                     {7, 18, "\u2554", kCyan, kBlue},  // the file window's double frame
                     {7, 40, "\u2550", kCyan, kBlue},
                     {12, 62, "\u2551", kCyan, kBlue},
                     {18, 62, "\u255D", kCyan, kBlue},
                     {11, 25, "1", kCyan, kBlue},
                     {19, 39, "E", kYellow, kBlack},
                 });
  EXPECT_EQ(e2e::ParseCapture(s.Capture(true))[18][62].bg, kBlack);  // the shadow

  s.SendKeys("4");
  ASSERT_TRUE(s.WaitForText(25, 6, "<PgDn> <PgUp> <Arrows> = Scroll")) << s.Capture();
  ExpectCells(s, {{25, 6, "<", kYellow, kMagenta}, {1, 29, "D", kWhite, kMagenta}});

  s.SendKeys("Escape");
  ASSERT_TRUE(s.WaitForText(9, 28, "Select File to View")) << s.Capture();
  s.SendKeys("Escape");
  ASSERT_TRUE(s.WaitForText(23, 30, "ENTER YOUR CHOICE ( 1 THRU 8 )")) << s.Capture();
  s.SendKeys("8");
  ASSERT_TRUE(s.WaitForText(25, 6, "<PgDn> <PgUp>")) << s.Capture();
  s.SendKeys("Escape");
  ASSERT_TRUE(s.WaitForText(19, 30, "Press any key to quit")) << s.Capture();
  ExpectCells(s, {
                     {1, 1, "\u2554", kMagenta, kBlue},  // the frame over the whole screen
                     {25, 80, "\u255D", kMagenta, kBlue},
                     {7, 18, "\u2554", kYellow, kRed},  // the farewell window
                     {8, 25, "D", kYellow, kRed},
                     {19, 30, "P", kMagenta, kBlack},
                 });
  s.SendKeys("x");
  ASSERT_TRUE(s.WaitForExit()) << s.Capture();
  EXPECT_EQ(s.Read("status"), "0\n");
}

}  // namespace

namespace {

// A locale without box drawing: the frames come through the terminal's
// line-drawing set, the shade as its checker board.
TEST(ViewerTerminalTest, FramesAreLineCharactersInALocaleWithoutThem) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.Install();
  e2e::TmuxOptions options;
  options.locale = "C";
  TmuxSession s(dir.path(), options);
  ASSERT_TRUE(s.WaitForText(23, 30, "ENTER YOUR CHOICE ( 1 THRU 8 )")) << s.Capture();
  s.SendKeys("3");
  ASSERT_TRUE(s.WaitForText(9, 28, "Select File to View")) << s.Capture();
  const e2e::StyledScreen screen = e2e::ParseCapture(s.Capture(true));
  const struct {
    int row, col;
    const char* letter;  // the VT100 line-drawing letter
  } cells[] = {{7, 18, "l"}, {7, 40, "q"}, {12, 62, "x"}, {18, 62, "j"}, {1, 1, "a"}};
  for (const auto& c : cells) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << ", column " << c.col);
    const e2e::StyledCell& cell = screen[size_t(c.row - 1)][size_t(c.col - 1)];
    EXPECT_TRUE(cell.lineDrawing);
    EXPECT_EQ(cell.text, c.letter);
  }
}

}  // namespace
