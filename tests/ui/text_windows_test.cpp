/*
 * Checks the text windows by opening, printing to and closing them on a headless PC and reading
 * the characters and colours back from its screen. WindowRow and WindowCol are the shared print
 * position: printing starts there, moves into the text area when the position lies outside it, and
 * leaves the position for the next call. Tests therefore set both to 1 to start at the area's top
 * left corner. Colour, frame and the ring of windows are shared state too, so the fixture resets
 * them before each test.
 */
#include "ui/text_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/program_start.h"
#include "runtime/shared_state.h"
#include "support/headless_pc.h"

using drawstat::WindowRecord;
using testing_support::HeadlessPc;
using testing_support::TempDir;

namespace {

class TextWindowsTest : public ::testing::Test {
 protected:
  TextWindowsTest() {
    drawstat::ResetProgramState();
    drawstat::InitView(drawstat::WindowRow, drawstat::WindowCol);
  }
  // Every cell of the screen holds '.', so that a test sees what a window left alone.
  void Mark() {
    // Rows and columns count from 1, as they do in the window calls.
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) m_.video().WriteChar(row, col, '.', 7, 0);
  }
  std::string Text(int row, int col, int length) { return m_.Text(row, col, length); }
  uint8_t Ch(int row, int col) { return m_.video().CellAt(row, col).ch; }
  uint8_t Attr(int row, int col) { return m_.Attr(row, col); }

  // Must stay above m_, which is built from its path: members are made in this order and destroyed
  // in reverse.
  TempDir dir_;
  HeadlessPc m_{dir_.path()};
};

TEST_F(TextWindowsTest, StartsGreenOnBlackWithTheDoubleFrameAndTheFullPage) {
  EXPECT_EQ(drawstat::ViewAttribute(), 0x02);
  EXPECT_EQ(drawstat::ViewFrameStyle(), 2);
  EXPECT_EQ(drawstat::CurrentWindowSlot(), 0);
  EXPECT_EQ(drawstat::GetAdapter(), 3);
  // Every slot counts, not just the current one: the first window goes into slot 1, and closing it
  // makes slot 0 current though no window has filled it.
  for (int slot = 0; slot < drawstat::kWindowRingSize; ++slot) {
    const WindowRecord& w = drawstat::WindowSlot(slot);
    EXPECT_EQ(std::tuple(w.TR, w.LC, w.BR, w.RC, w.Attr, w.Border), std::tuple(1, 1, 25, 80, 2, 2)) << slot;
  }
}

TEST_F(TextWindowsTest, WindowColourIsBackgroundTimesSixteenPlusForegroundAndBlink) {
  // A foreground of 16 or more sets the blink bit on top of its low four bits: 30 on 1 is 14 + 1 *
  // 16 + 128 = 158 = 0x9E, and 16 on 0 leaves 128 alone.
  const struct {
    int fg, bg;
    uint8_t attr;
  } cases[] = {{7, 5, 0x57}, {14, 4, 0x4E}, {0, 0, 0x00}, {15, 1, 0x1F}, {30, 1, 0x9E}, {16, 0, 0x80}};
  for (const auto& c : cases) {
    drawstat::SetViewColor(c.fg, c.bg);
    EXPECT_EQ(drawstat::ViewAttribute(), c.attr) << c.fg << " on " << c.bg;
  }
  // The last case's colour is still set here; a one-cell window without a visible frame shows that
  // it reaches the screen with its blink bit.
  drawstat::SetViewFrame(0);
  drawstat::SetViewW(nullptr, 3, 3, 3, 3);
  EXPECT_EQ(Attr(3, 3), 0x80);  // blinking black on black
}

TEST_F(TextWindowsTest, CoordinatesAreClampedToThePageAndSwappedWhenReversed) {
  // The first four numbers go to SetViewW and the last four are the box that must come out. In the
  // last case 40,100 is cut to 25,80, which then lies below and to the right of 20,60, so the
  // corners change places.
  const struct {
    int top, left, bottom, right;
    int TR, LC, BR, RC;
  } cases[] = {
      {7, 18, 18, 62, 7, 18, 18, 62},     // as given
      {18, 62, 7, 18, 7, 18, 18, 62},     // both reversed
      {18, 18, 7, 62, 7, 18, 18, 62},     // rows reversed
      {20, 70, 30, 90, 20, 70, 25, 80},   // cut at row 25 and column 80
      {0, -4, 3, 3, 1, 1, 3, 3},          // cut at row 1 and column 1
      {40, 100, 20, 60, 20, 60, 25, 80},  // cut, then swapped
  };
  for (const auto& c : cases) {
    Mark();
    drawstat::SetViewFrame(2);
    drawstat::SetViewColor(14, 4);
    drawstat::SetViewW(nullptr, c.top, c.left, c.bottom, c.right);
    const WindowRecord& w = drawstat::WindowSlot(drawstat::CurrentWindowSlot());
    SCOPED_TRACE(::testing::Message() << c.top << "," << c.left << " " << c.bottom << "," << c.right);
    EXPECT_EQ(std::tuple(w.TR, w.LC, w.BR, w.RC), std::tuple(c.TR, c.LC, c.BR, c.RC));
    EXPECT_EQ(std::tuple(w.top, w.left), std::tuple(c.TR, c.LC));
    EXPECT_EQ(std::tuple(w.Attr, w.Border, w.Page, w.planeMask), std::tuple(0x4E, 2, 0, 15));
    // These are the four corners of the double frame in code page 437; finding them here shows
    // that the corrected box was also drawn, not just recorded.
    EXPECT_EQ(Ch(c.TR, c.LC), 201);
    EXPECT_EQ(Ch(c.TR, c.RC), 187);
    EXPECT_EQ(Ch(c.BR, c.LC), 200);
    EXPECT_EQ(Ch(c.BR, c.RC), 188);
    EXPECT_EQ(Attr(c.BR, c.RC), 0x4E);
    // Row 0 and column 81 do not exist, so a neighbour is looked at only where the screen has one.
    if (c.TR > 1) {
      EXPECT_EQ(Ch(c.TR - 1, c.LC), '.');
    }
    if (c.RC < 80) {
      EXPECT_EQ(Ch(c.TR, c.RC + 1), '.');
    }
  }
}

TEST_F(TextWindowsTest, NarrowAndLowWindowsDrawOnlyTheirEdges) {
  // With one row the top edge is drawn and with one column the left edge, so 1x5 has no lower
  // corners and 3x1 no right ones.
  const struct {
    int rows, columns;
    std::vector<std::string> drawn;  // the window's rows, in the characters of the double frame
  } cases[] = {
      {1, 5, {"\xC9\xCD\xCD\xCD\xBB"}},
      {2, 4, {"\xC9\xCD\xCD\xBB", "\xC8\xCD\xCD\xBC"}},
      {3, 1, {"\xC9", "\xBA", "\xC8"}},
      {3, 2, {"\xC9\xBB", "\xBA\xBA", "\xC8\xBC"}},
      {3, 4, {"\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"}},
  };
  for (const auto& c : cases) {
    Mark();
    // No frame is chosen here: the double one is what the reset in the fixture leaves.
    drawstat::SetViewW(nullptr, 10, 20, 10 + c.rows - 1, 20 + c.columns - 1);
    // Reads one cell more than the window is wide, so the '.' at the end catches drawing past its
    // right side.
    for (int r = 0; r < c.rows; ++r)
      EXPECT_EQ(Text(10 + r, 20, c.columns + 1), c.drawn[r] + ".") << c.rows << "x" << c.columns;
    EXPECT_EQ(Text(10 + c.rows, 20, 1), ".") << c.rows << "x" << c.columns;
  }
}

TEST_F(TextWindowsTest, FrameStylesAndTheCustomSet) {
  const struct {
    int style;
    const char* top;  // top-left, top edge, top-right
    const char* middle;
  } cases[] = {
      {0, "   ", "   "},
      {1, "\xDA\xC4\xBF", "\xB3 \xB3"},
      {2, "\xC9\xCD\xBB", "\xBA \xBA"},
      {3, "\xD5\xCD\xB8", "\xB3 \xB3"},
      {4, "***", "* *"},
  };
  for (const auto& c : cases) {
    drawstat::SetViewFrame(c.style);
    drawstat::SetViewW(nullptr, 2, 2, 4, 4);
    EXPECT_EQ(Text(2, 2, 3), c.top) << c.style;
    EXPECT_EQ(Text(3, 2, 3), c.middle) << c.style;
  }
  // The set covers the inside as well as the frame, so nine equal characters fill the whole 3x3
  // box, its middle cell included.
  drawstat::SetViewFrameChars(std::string(9, char(176)));
  drawstat::SetViewFrame(4);
  drawstat::SetViewW(nullptr, 2, 2, 4, 4);
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(Text(row, 2, 3), std::string(3, char(176))) << row;
  drawstat::SetViewFrameChars("short");  // not nine characters: ignored
  drawstat::SetViewW(nullptr, 2, 2, 4, 4);
  EXPECT_EQ(Text(3, 3, 1), std::string(1, char(176)));
}

TEST_F(TextWindowsTest, PrintingUsesTheWholeBoxOfStyleZeroAndTheInsideOfAFrame) {
  for (int style : {0, 1, 2, 3, 4}) {
    Mark();
    drawstat::SetViewFrame(style);
    drawstat::SetViewColor(3, 1);
    drawstat::SetViewW(nullptr, 5, 10, 8, 20);
    drawstat::SetViewColor(14, 0);  // printing takes the colour of now, not of the window
    drawstat::WindowRow = drawstat::WindowCol = 1;
    drawstat::PrintLastW("abc\n");
    // The box is rows 5-8, columns 10-20. A frame takes one cell on each side and leaves rows 6-7,
    // columns 11-19; style 0 leaves the whole box to the text.
    const int row = style == 0 ? 5 : 6, col = style == 0 ? 10 : 11, right = style == 0 ? 20 : 19;
    SCOPED_TRACE(style);
    EXPECT_EQ(Text(row, col, 3), "abc");
    EXPECT_EQ(Attr(row, col), 0x0E);
    EXPECT_EQ(Attr(row, right), 0x0E);  // the rest of the row blanked in that colour
    EXPECT_EQ(Ch(row, right), ' ');
    if (style != 0) {
      // 0x13 is 3 on 1, the colour the window was opened in, so the blanking stopped at column 19.
      EXPECT_EQ(Attr(row, 20), 0x13);  // the frame is left alone
    }
    EXPECT_EQ(std::tuple(drawstat::WindowRow, drawstat::WindowCol), std::tuple(row + 1, col));
    // The screen's cursor has to follow the shared print position.
    EXPECT_EQ(m_.video().cursor().row, row + 1);
    EXPECT_EQ(m_.video().cursor().col, col);
  }
}

TEST_F(TextWindowsTest, ScrollingMovesTheTextAreaOnlyAndAFinalCarriageReturnScrollsAtOnce) {
  Mark();
  drawstat::SetViewFrame(1);
  drawstat::SetViewW(nullptr, 5, 10, 8, 20);  // text area rows 6-7, columns 11-19
  drawstat::WindowRow = drawstat::WindowCol = 1;
  // The area holds two rows: after "two" the position is row 8, so "three" first scrolls "one"
  // away and then prints on row 7.
  for (const char* line : {"one\n", "two\n", "three\n"}) drawstat::PrintLastW(line);
  // Thirteen cells from column 9 take in the frame at columns 10 and 20 and one cell outside on
  // either side, which must keep its '.'.
  EXPECT_EQ(Text(5, 9, 13), ".\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF.");
  EXPECT_EQ(Text(6, 9, 13), ".\xB3two      \xB3.");
  EXPECT_EQ(Text(7, 9, 13), ".\xB3three    \xB3.");
  EXPECT_EQ(Text(8, 9, 13), ".\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9.");
  EXPECT_EQ(Text(4, 9, 13), std::string(13, '.'));
  EXPECT_EQ(drawstat::WindowRow, 8);  // below the bottom: the next print scrolls first

  // The scroll still due comes first, so "four" lands on row 7; the carriage return scrolls again
  // at once, which lifts it to row 6 and leaves row 7 blank.
  drawstat::PrintLastW("four\r");
  EXPECT_EQ(Text(6, 11, 9), "four     ");
  EXPECT_EQ(Text(7, 11, 9), "         ");
  EXPECT_EQ(std::tuple(drawstat::WindowRow, drawstat::WindowCol), std::tuple(7, 11));
  EXPECT_EQ(Text(9, 9, 13), std::string(13, '.'));
}

TEST_F(TextWindowsTest, TextWiderThanTheAreaGoesOnAtItsLeftEdge) {
  drawstat::SetViewW(nullptr, 5, 10, 9, 20);  // text area rows 6-8, 9 columns wide
  drawstat::WindowRow = drawstat::WindowCol = 1;
  // Twelve letters in nine columns make the pieces "abcdefghi" and "jkl"; the line end then moves
  // on to row 8, the last of the area.
  drawstat::PrintLastW("abcdefghijkl\n");
  EXPECT_EQ(Text(6, 11, 9), "abcdefghi");
  EXPECT_EQ(Text(7, 11, 9), "jkl      ");
  EXPECT_EQ(std::tuple(drawstat::WindowRow, drawstat::WindowCol), std::tuple(8, 11));
  // Starting mid-row: the first piece fills that row only.
  drawstat::WindowCol = 17;
  // Columns 17-19 have room for "123" only, and the other eight characters go on at column 11.
  drawstat::PrintLastW("12345678901\n");
  // No free line was left on the bottom row: the area scrolled for the second piece.
  EXPECT_EQ(Text(7, 11, 9), "      123");
  EXPECT_EQ(Text(8, 11, 9), "45678901 ");
}

TEST_F(TextWindowsTest, PrintWithoutLineEndLeavesTheCursorWhereItsLastPieceStarted) {
  drawstat::SetViewW(nullptr, 5, 10, 9, 20);
  drawstat::WindowRow = drawstat::WindowCol = 1;
  drawstat::PrintLastW("hello");
  EXPECT_EQ(std::tuple(drawstat::WindowRow, drawstat::WindowCol), std::tuple(6, 11));
  drawstat::PrintLastW("HE");
  // Without a line end the rest of the row is not blanked, so "llo" is still there.
  EXPECT_EQ(Text(6, 11, 5), "HEllo");
  // The second piece, "jkl", starts at row 7, column 11, and that is where the position stays.
  drawstat::PrintLastW("abcdefghijkl");
  EXPECT_EQ(std::tuple(drawstat::WindowRow, drawstat::WindowCol), std::tuple(7, 11));
  drawstat::PrintLastW("\n");  // an empty line: blanks the rest of the row and moves on
  EXPECT_EQ(Text(7, 11, 9), "         ");
  EXPECT_EQ(drawstat::WindowRow, 8);
}

TEST_F(TextWindowsTest, PrintViewAtUsesThePageAndTheGivenColour) {
  Mark();
  drawstat::SetViewColor(3, 1);
  drawstat::PrintViewAt("Press Esc to Exit", 14, 19, 33);
  EXPECT_EQ(Text(19, 32, 19), ".Press Esc to Exit.");
  // The 14 given to the call is a whole attribute, 0x0E, yellow on black.
  EXPECT_EQ(Attr(19, 33), 0x0E);
  EXPECT_EQ(std::tuple(drawstat::WindowRow, drawstat::WindowCol), std::tuple(19, 33));
  drawstat::PrintViewAt("ends\n", 0x1F, 25, 78);  // wraps at column 80, scrolls the whole page
  EXPECT_EQ(Text(24, 78, 3), "end");
  EXPECT_EQ(Text(25, 1, 2), "s ");
  // One row up from 19: the wrap scrolled the page once, and the line end after it did not scroll
  // again.
  EXPECT_EQ(Text(18, 32, 19), ".Press Esc to Exit.");
  // Still 3 on 1: the colour given to PrintViewAt holds for that call alone.
  EXPECT_EQ(drawstat::ViewAttribute(), 0x13);
}

TEST_F(TextWindowsTest, ClearViewPageBlanksThePageInTheWindowColour) {
  Mark();
  drawstat::SetViewColor(7, 5);
  // Any place but the top left corner will do, so that the move to 1,1 can be seen.
  drawstat::WindowRow = drawstat::WindowCol = 9;
  drawstat::ClearViewPage();
  for (int row : {1, 13, 25})
    for (int col : {1, 40, 80}) {
      EXPECT_EQ(Ch(row, col), ' ');
      EXPECT_EQ(Attr(row, col), 0x57);
    }
  EXPECT_EQ(std::tuple(drawstat::WindowRow, drawstat::WindowCol), std::tuple(1, 1));
  EXPECT_EQ(std::tuple(m_.video().cursor().row, m_.video().cursor().col), std::tuple(1, 1));
}

TEST_F(TextWindowsTest, TheRingWrapsAfterTenWindowsAndClosingStepsBack) {
  // The top row of a window is its number here, so TR tells which window a slot holds: the tenth
  // went to slot 0 and the eleventh to slot 1.
  for (int i = 1; i <= 11; ++i) drawstat::SetViewW(nullptr, i, i, i + 2, i + 10);
  EXPECT_EQ(drawstat::CurrentWindowSlot(), 1);
  EXPECT_EQ(drawstat::WindowSlot(1).TR, 11);  // the eleventh took the first one's record
  EXPECT_EQ(drawstat::WindowSlot(0).TR, 10);
  EXPECT_EQ(drawstat::WindowSlot(2).TR, 2);
  drawstat::CloseLastW();
  EXPECT_EQ(drawstat::CurrentWindowSlot(), 0);
  drawstat::CloseLastW();
  EXPECT_EQ(drawstat::CurrentWindowSlot(), 9);
  // Printing goes inside the window of the slot now current, the ninth opened,
  // by the frame it was opened with.
  drawstat::SetViewFrame(0);
  drawstat::WindowRow = drawstat::WindowCol = 1;
  drawstat::PrintLastW("x");
  // The ninth window starts at 9,9 and has a frame, so its text begins at 10,10; by the style 0
  // just set it would have begun at 9,9.
  EXPECT_EQ(std::tuple(drawstat::WindowRow, drawstat::WindowCol), std::tuple(10, 10));
}

TEST_F(TextWindowsTest, ClosingLeavesTheScreenUnlessTheWindowSavedWhatItCovered) {
  Mark();
  drawstat::SetViewW(nullptr, 3, 3, 6, 9);
  const std::string drawn = m_.Dump();
  drawstat::CloseLastW();
  EXPECT_EQ(m_.Dump(), drawn);

  Mark();
  // The window's record keeps the address of this object, so it must live until CloseLastW has put
  // the cells back.
  drawstat::SaveArea saved;
  drawstat::SetViewW(&saved, 3, 3, 6, 9);
  // Rows 3-6 by columns 3-9: one entry for each cell covered, frame included.
  EXPECT_EQ(saved.size(), 4u * 7u);
  EXPECT_EQ(drawstat::WindowSlot(drawstat::CurrentWindowSlot()).Segment, &saved);
  EXPECT_EQ(Ch(3, 3), 201);
  drawstat::CloseLastW();
  for (int row = 3; row <= 6; ++row) EXPECT_EQ(Text(row, 3, 7), std::string(7, '.')) << row;
  // The colour comes back with the character: 0x07 is what Mark wrote.
  EXPECT_EQ(Attr(3, 3), 0x07);
}

TEST_F(TextWindowsTest, AFramedWindowWithNoRoomInsideTakesNoText) {
  Mark();
  // Two rows by two columns are all corners. The row below is checked too, since the text must not
  // spill out of the window.
  drawstat::SetViewW(nullptr, 3, 3, 4, 4);
  drawstat::PrintLastW("abc\n");
  EXPECT_EQ(Text(3, 3, 2), "\xC9\xBB");
  EXPECT_EQ(Text(4, 3, 2), "\xC8\xBC");
  EXPECT_EQ(Text(5, 3, 2), "..");
}

}  // namespace
