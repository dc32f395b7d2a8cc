#include "front/terminal/cells/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Narrow(const std::u32string& text) {
  std::string out;
  // One char for each code point keeps positions in the string equal to columns.
  for (char32_t c : text) out.push_back(c < 128 ? char(c) : '*');
  return out;
}

struct Expected {
  int row, col;
  const char* text;
};

TEST(SizeNoticeTest, WrappedToTheTerminalAndCentred) {
  struct Case {
    int rows, columns;
    std::vector<Expected> lines;
  };
  // Margins round down: the 75 characters in 80 columns start at (80 - 75) / 2 = 2, and one line
  // in 23 rows goes to row 11.
  const Case cases[] = {
      {23, 80, {{11, 2, "Drawstat needs a terminal of 80x24 or more; this one has 80x23. Enlarge it."}}},
      {20, 60, {{9, 2, "Drawstat needs a terminal of 80x24 or more; this one has"}, {10, 21, "60x20. Enlarge it."}}},
      {24, 40, {{11, 1, "Drawstat needs a terminal of 80x24 or"}, {12, 1, "more; this one has 40x24. Enlarge it."}}},
      // A word longer than the terminal is cut; lines beyond its height are left out.
      {2, 6, {{0, 0, "Drawst"}, {1, 2, "at"}}},
  };
  for (const Case& c : cases) {
    const std::vector<front::NoticeLine> lines = front::LayoutSizeNotice(c.rows, c.columns, 24, 80, U'x');
    // A wrong count must stop here, as the loop indexes the expected lines by the same i.
    ASSERT_EQ(lines.size(), c.lines.size()) << c.columns << "x" << c.rows;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(Narrow(lines[i].text), c.lines[i].text);
      EXPECT_EQ(lines[i].row, c.lines[i].row) << c.lines[i].text;
      EXPECT_EQ(lines[i].col, c.lines[i].col) << c.lines[i].text;
      EXPECT_LE(lines[i].col + int(lines[i].text.size()), c.columns);
    }
  }
}

}  // namespace
