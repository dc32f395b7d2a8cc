/*
 * Tests how counts become columns of a graph and how the graph screen behaves from key to key.
 * BellColumns is tried alone first, since it turns a count into a column and shifts its own base
 * on the way. The fixture then writes three drawings, puts chosen totals into the shared
 * FrequencyTotals and runs the screen with scripted keys. Totals and colours must be set before
 * the screen draws, and Show does both. The checks read text and attributes back from the headless
 * machine.
 */
#include "screens/bell_curve_graph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "data/frequency_totals.h"
#include "runtime/shared_state.h"
#include "support/headless_pc.h"
#include "support/history_fixture.h"
#include "support/totals_fixture.h"

using drawstat::BellColumns;
using drawstat::FrequencyTotals;
using history_fixture::Record;
using testing_support::HeadlessPc;
using testing_support::RunWithKeys;
using testing_support::TempDir;

namespace {

using totals_fixture::AllCounts;
using totals_fixture::Totals;

TEST(BellColumnsTest, ScaleIsEightyOverTheRangeRoundedHalfToEven) {
  // The range counts both ends. 31 to 0 gives 80 / 32 = 2.5, which goes to the even 2; 159 to 0
  // gives 80 / 160 = 0.5, which goes to 0; 158 to 0 lies just above a half and gives 1.
  const struct {
    int high, low, scale;
  } cases[] = {{5, 5, 80}, {14, 5, 8},  {31, 0, 2},  {2, 0, 27},  {5, 0, 13},
               {63, 0, 1}, {158, 0, 1}, {159, 0, 0}, {160, 0, 0}, {400, 3, 0}};
  for (const auto& c : cases) {
    BellColumns columns(c.high, c.low);
    EXPECT_EQ(columns.scale, c.scale) << c.high << "-" << c.low;
    EXPECT_EQ(columns.base, c.low - 1);
  }
}

TEST(BellColumnsTest, BaseDriftsForOffGraphColumnsAndStays) {
  BellColumns columns(14, 5);  // scale 8, base 4
  // A column is (count - base) * scale. Count 14 gives (14 - 4) * 8 = 80, off the graph, so the
  // base rises to 5 and the column is 72. Later count 5 gives 0, so the base falls back to 4 and
  // the column is 8. The base carries over from call to call, so the order of the steps matters.
  const struct {
    int count;
    std::optional<int> col;
    int baseAfter;
  } steps[] = {{14, 72, 5}, {9, 32, 5}, {5, 8, 4}, {5, 8, 4}, {6, 16, 4}};
  for (const auto& s : steps) {
    EXPECT_EQ(columns.ColumnOf(s.count), s.col) << s.count;
    EXPECT_EQ(columns.base, s.baseAfter) << s.count;
  }
}

TEST(BellColumnsTest, FourFailedAttemptsLeaveTheNumberOut) {
  BellColumns equal(7, 7);  // 80, 0, 80, 0: never on the graph
  EXPECT_EQ(equal.ColumnOf(7), std::nullopt);
  // The four attempts move the base from 6 to 7, 6, 7 and back to 6, where it began.
  EXPECT_EQ(equal.base, 6);
  BellColumns flat(159, 0);  // scale 0: every column is 0
  EXPECT_EQ(flat.ColumnOf(159), std::nullopt);
  EXPECT_EQ(flat.ColumnOf(0), std::nullopt);
}

class BellCurveGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    history_fixture::WriteHistory(
        dir_, {Record("01/04/95", {5, 12, 23, 34, 45, 50}), Record("12/31/94", {7, 8, 9, 10, 11, 13}),
               Record("12/28/94", {1, 2, 3, 4, 6, 14})});
  }
  // The graph as the menus leave it (yellow on brown, cleared), run with `keys`.
  int Show(const Totals& totals, const std::string& keys) {
    // The screen takes its counts from this shared array, so it is filled anew for each run.
    FrequencyTotals = totals;
    return RunWithKeys(m_, keys, [] {
      drawstat::TextModeColours(14, 6);
      drawstat::ShowBellCurveGraph();
    });
  }
  bool RowsBlank(int top, int bottom) {
    for (int row = top; row <= bottom; ++row)
      if (m_.Text(row) != std::string(80, ' ')) return false;
    return true;
  }
  TempDir dir_;
  HeadlessPc m_{dir_.path()};
};

TEST_F(BellCurveGraphTest, PlacesStacksAndSendsFullStacksAside) {
  // Lowest 5 and highest 14 give scale 8. Numbers are placed from 50 down: 50 shifts the base to
  // 5, which puts 49 at (9 - 5) * 8 = 32 and not at 40.
  Totals t = AllCounts(5);
  t[50] = 14;
  t[49] = 9;
  EXPECT_EQ(Show(t, "{Enter}"), 3);  // waits on the graph
  EXPECT_EQ(m_.Text(3, 22, 36), "************** GRAPH ***************");
  EXPECT_EQ(m_.Text(22, 72, 2), "50");
  EXPECT_EQ(m_.Text(22, 32, 2), "49");
  // Fifteen numbers, 48 to 34, fill rows 22 up to 8 of column 8. The rest go three columns to the
  // right, all on row 22, so the last one written, 1, is what shows.
  for (int n = 48; n >= 34; --n) EXPECT_EQ(m_.Text(22 - (48 - n), 8, 2), std::to_string(n)) << n;
  EXPECT_EQ(m_.Text(22, 11, 2), " 1");  // 33 to 1 written over each other
  EXPECT_TRUE(RowsBlank(6, 7));
  EXPECT_EQ(m_.Text(23, 1, 11), "LEAST OFTEN");
  EXPECT_EQ(m_.Text(23, 70, 10), "MOST OFTEN");
  // The high digit of an attribute is the background and the low one the foreground: 0x1E is
  // yellow on blue, 0x3E yellow on cyan.
  EXPECT_EQ(m_.Attr(23, 1), 0x1E);
  EXPECT_EQ(m_.Attr(23, 79), 0x1E);
  EXPECT_EQ(m_.Text(24, 25, 25), "PRESS ANY KEY TO CONTINUE");
}

TEST_F(BellCurveGraphTest, HighlightsTheTestNumberInCyan) {
  Totals t = AllCounts(5);
  t[50] = 14;
  t[49] = 9;
  Show(t, "{Enter}");  // the newest drawing, 5 12 23 34 45 50
  EXPECT_EQ(m_.Text(5, 1, 68), "     Test Number is  5 12 23 34 45 50 won Texas Lottery on 01/04/95 ");
  EXPECT_EQ(m_.Attr(5, 20), 0x6E);
  // The heading before the numbers is 20 characters long, so the 17 characters of the numbers,
  // leading space included, cover columns 21 to 37.
  EXPECT_EQ(m_.Attr(5, 21), 0x3E);
  EXPECT_EQ(m_.Attr(5, 37), 0x3E);
  EXPECT_EQ(m_.Attr(5, 38), 0x6E);
  EXPECT_EQ(m_.Attr(22, 72), 0x3E);  // 50
  EXPECT_EQ(m_.Attr(22, 73), 0x3E);
  EXPECT_EQ(m_.Attr(19, 8), 0x3E);   // 45
  EXPECT_EQ(m_.Attr(22, 32), 0x6E);  // 49
  EXPECT_EQ(m_.Attr(20, 8), 0x6E);   // 46
}

TEST_F(BellCurveGraphTest, EqualCountsAndWideRangesDrawNoNumbers) {
  Totals wide = AllCounts(0);
  wide[1] = 159;  // a range of 160
  // Equal counts give scale 80, whose columns swing between 80 and 0; 159 against 0 gives scale 0.
  // Neither finds a column on the graph, yet the labels are still drawn.
  for (const Totals& t : {AllCounts(0), AllCounts(9), wide}) {
    Show(t, "{Enter}");
    EXPECT_TRUE(RowsBlank(6, 22));
    EXPECT_EQ(m_.Text(23, 1, 11), "LEAST OFTEN");
  }
}

TEST_F(BellCurveGraphTest, FullStackNearTheRightEdgeKeepsBothDigitsOnScreen) {
  // Scale 2 and base -1: count 38 is column 78, count 10 column 22.
  Totals t = AllCounts(10);
  t[1] = 0;
  // Sixteen numbers share this count, one more than the fifteen rows of a stack, so 35 has to go
  // aside.
  for (size_t n = 35; n <= 50; ++n) t[n] = 38;
  Show(t, "{Enter}");
  for (int n = 49; n >= 36; --n) EXPECT_EQ(m_.Text(22 - (50 - n), 78, 2), std::to_string(n)) << n;
  // Three columns aside would be 81, past the edge, so 35 is held at column 79 and covers the 0 of
  // 50.
  EXPECT_EQ(m_.Text(22, 78, 3), "535");  // 35 over the second digit of 50
  EXPECT_EQ(m_.Text(22, 79, 2), "35");
}

TEST_F(BellCurveGraphTest, TypedNumbersNameTheDrawingTheyWon) {
  // The second case wins with its numbers in reverse, so order plays no part. 05 does not win
  // where 5 does: the drawing is looked up by the digits as typed, unlike the highlighting on the
  // graph.
  const struct {
    const char* keys;
    const char* header;
  } cases[] = {
      {"5-12-23-34-45-50{Enter}", "     Test Number is 5 12 23 34 45 50   won Texas Lottery on 01/04/95 "},
      {"13-11-10-9-8-7{Enter}", "     Test Number is 13 11 10 9 8 7   won Texas Lottery on 12/31/94 "},
      {"5-12-23-34-45-49{Enter}", "     Test Number is 5 12 23 34 45 49   My test number. "},
      {"05-12-23-34-45-50{Enter}", "     Test Number is 05 12 23 34 45 50   My test number. "},
  };
  for (const auto& c : cases) {
    Show(AllCounts(1), c.keys);
    EXPECT_EQ(m_.Text(5, 1, int(std::strlen(c.header))), c.header) << c.keys;
  }
}

TEST_F(BellCurveGraphTest, LeadingZeroIsHighlightedByValue) {
  Totals t = AllCounts(5);
  t[5] = 10;  // scale 13: number 5 alone at column 78
  Show(t, "05-12-23-34-45-50{Enter}");
  // (10 - 4) * 13 = 78. The number is written two wide, so its digit stands at column 79.
  EXPECT_EQ(m_.Text(22, 78, 2), " 5");
  EXPECT_EQ(m_.Attr(22, 79), 0x3E);
}

TEST_F(BellCurveGraphTest, ClearsTheGraphAndAsksWhetherToGoOn) {
  EXPECT_EQ(Show(AllCounts(5), "{Enter}k"), 3);
  EXPECT_EQ(m_.Text(10, 1, 57), "Press any key to continue or Esc to return to Main Menu. ");
  EXPECT_EQ(m_.Text(5, 1, 79), std::string(79, ' '));
  EXPECT_EQ(m_.Text(23, 1, 79), std::string(79, ' '));
  EXPECT_EQ(m_.Text(3, 22, 14), "**************");  // the title stays
}

TEST_F(BellCurveGraphTest, PassesRunThroughTheListNewestFirst) {
  // A pass takes Enter for the next drawing, a key to leave the graph and a key to answer the
  // question, where Esc leaves. Typed numbers use up no drawing, so the Enter after them gets the
  // second one. Every case starts again at the newest drawing, though all share one machine.
  const struct {
    const char* keys;
    int status;        // 3: waits on a graph; -1: back to the main menu
    const char* date;  // on the graph shown last
  } cases[] = {
      {"{Enter}", 3, "01/04/95"},
      {"{Enter}kx{Enter}", 3, "12/31/94"},
      {"{Enter}kx{Enter}kx{Enter}", 3, "12/28/94"},
      {"{Enter}kx{Enter}kx{Enter}kx", -1, nullptr},  // after the last drawing, whatever the key
      {"{Enter}k{Esc}", -1, nullptr},
      {"{Enter}kx1-2-3-4-5-6{Enter}kx{Enter}", 3, "12/31/94"},  // typed numbers keep the place
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Show(AllCounts(5), c.keys), c.status) << c.keys;
    if (c.date) {
      EXPECT_NE(m_.Text(5).find(std::string("on ") + c.date), std::string::npos) << c.keys;
    }
    // No key may be left over, or the screen ended before the step the case is about.
    EXPECT_FALSE(m_.pc().keyboard().scriptLeft()) << c.keys;
  }
}

}  // namespace
