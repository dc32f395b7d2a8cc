#include "front/terminal/cells/row_fold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using front::RowFold;
using front::RowFoldChoice;
using front::TermCell;
using front::TermColour;

// A small screen, a string a row: ' ' a blank on the screen's colour, '#' a
// blank in another (a bar), '_' an underlined blank, '*' a blank in another
// foreground colour and blinking, any other character itself.
std::vector<TermCell> ScreenOf(const std::vector<std::string>& rows) {
  std::vector<TermCell> cells;
  for (const std::string& row : rows)
    for (char c : row) {
      // The screen's colour is background 3; the marks below change one property each, or two for
      // '*', so that a case shows which of them counts.
      TermCell cell{char32_t(c), false, 0, TermColour::Index(11), TermColour::Index(3)};
      if (c == '#') cell.bg = TermColour::Index(4);
      if (c == '_') cell.attrs = front::kUnderline;
      if (c == '*') cell.fg = TermColour::Index(1), cell.attrs = front::kBlink;
      // This comes last because the tests above still need the mark in c, while the cell itself
      // must hold a blank.
      if (c == '#' || c == '_' || c == '*') cell.ch = U' ';
      cells.push_back(cell);
    }
  return cells;
}

// The cases fit one rule: each cell must equal its neighbour's or be a plain blank on the same
// background, and one neighbour must satisfy this for the whole row. The last case fails since its
// left half matches only above and its right half only below.
TEST(RowFoldTest, ARowHoldsNothingWhenItAddsNothingToARowBesideIt) {
  const struct {
    const char* what;
    std::vector<std::string> screen;
    int row;
    bool nothing;
  } cases[] = {
      {"a blank row between rows of its colour", {"ab", "  ", "cd"}, 1, true},
      {"a blank row in another colour: a bar", {"ab", "##", "cd"}, 1, false},
      {"a bar of two rows", {"ab", "##", "##"}, 1, true},
      {"a row that repeats the one above", {"|a|", "|a|", "-b-"}, 1, true},
      {"the sides of a frame", {"+-+", "| |", "| |", "+-+"}, 1, true},
      {"a frame's only inner row", {"+-+", "| |", "+-+"}, 1, false},
      {"one character", {"ab", " x", "cd"}, 1, false},
      {"an underline shows", {"ab", " _", "cd"}, 1, false},
      {"a blank's foreground and blink do not", {"ab", "**", "cd"}, 1, true},
      {"the top row has only the row below", {"  ", "ab"}, 0, true},
      {"the bottom row has only the row above", {"##", "  "}, 1, false},
      {"half like the row above, half like the row below", {"##  ", "####", "  ##"}, 1, false},
  };
  for (const auto& c : cases) {
    const std::vector<TermCell> cells = ScreenOf(c.screen);
    EXPECT_EQ(front::HoldsNothing(cells, int(c.screen[0].size()), c.row), c.nothing) << c.what;
  }
}

TEST(RowFoldTest, TheLowestRowThatHoldsNothingAndHasNoCursorIsLeftOut) {
  const std::vector<std::string> menu = {"title", "     ", "items", "     ", "     ", "promp", "     "};
  const struct {
    const char* what;
    int cursorRow;
    // The row left out, and whether it holds something that is lost from view.
    RowFoldChoice expected;
  } cases[] = {
      {"the bottom row", 5, {6, false}},
      {"the cursor on it: the next one up", 6, {4, false}},
      {"no cursor", -1, {6, false}},
  };
  for (const auto& c : cases) {
    // A new fold for each case, so that no earlier choice is kept.
    RowFold fold;
    const std::vector<uint8_t> changed(menu.size(), 1);
    EXPECT_EQ(fold.Choose(ScreenOf(menu), 5, c.cursorRow, changed), c.expected) << c.what;
  }
}

TEST(RowFoldTest, WhereEveryRowHoldsSomethingTheRowStaysUntilItChangesThenGoesFarFromTheCursorAndTheChange) {
  // The digits differ from row to row, so no row repeats its neighbour.
  const std::vector<std::string> full = {"r0", "r1", "r2", "r3", "r4", "r5", "r6"};
  struct Step {
    const char* what;
    std::vector<std::string> screen;
    int cursorRow;
    std::vector<uint8_t> changed;
    RowFoldChoice expected;
  };
  std::vector<std::string> row5Changed = full, blankRow2 = full;
  row5Changed[5] = "R5";
  blankRow2[2] = "  ";
  // Far means the greatest distance to the nearer of cursor and change. With the cursor on 3 and a
  // change in 6, row 0 is 3 away and row 1 just 2. With the cursor on 0 and that change
  // remembered, row 3 is 3 away from both.
  const Step steps[] = {
      {"a new screen: the row farthest from the cursor", full, 1, {1, 1, 1, 1, 1, 1, 1}, {6, true}},
      {"a change elsewhere: the same row", full, 1, {0, 0, 0, 1, 0, 0, 0}, {6, true}},
      {"the cursor moves elsewhere: the same row", full, 3, {0, 0, 0, 0, 0, 0, 0}, {6, true}},
      {"the row changes: far from the cursor and the change", full, 3, {0, 0, 0, 0, 0, 0, 1}, {0, true}},
      {"the cursor on it: far from the cursor and the last change", full, 0, {0, 0, 0, 0, 0, 0, 0}, {3, true}},
      {"nothing changes: the same row", full, 0, {0, 0, 0, 0, 0, 0, 0}, {3, true}},
      {"a change near it: the same row", row5Changed, 0, {0, 0, 0, 0, 0, 1, 0}, {3, true}},
      {"a row that holds nothing", blankRow2, 0, {0, 0, 1, 0, 0, 0, 0}, {2, false}},
  };
  // One fold runs through all steps, whose order matters: each expects the choice and the last
  // change left by those before.
  RowFold fold;
  for (const Step& step : steps)
    EXPECT_EQ(fold.Choose(ScreenOf(step.screen), 2, step.cursorRow, step.changed), step.expected) << step.what;
}

}  // namespace
