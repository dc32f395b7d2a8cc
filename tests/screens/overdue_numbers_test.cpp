/*
 * Tests a bar chart that shows, for each of 50 numbers, how many drawings have passed since it
 * last came up. Screen writes a history to WINUMS.DTA and runs the chart until it waits for its
 * key; BarHeight then reads a bar back from the screen, checking colours as it counts. The
 * drawings are listed newest first, so a drawing's index is its age.
 */
#include "screens/overdue_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_pc.h"
#include "support/history_fixture.h"

using history_fixture::DateOf;
using history_fixture::Line;
using testing_support::HeadlessPc;
using testing_support::RunWithKeys;
using testing_support::TempDir;

namespace {

constexpr int kBlue = 1, kRed = 4, kPaper = 11;
constexpr uint8_t kBlock = 219;

// Number 1 stands at column 15 and number 50 at 64, just left of the closing lines at column 65.
int Column(int number) { return number + 14; }

// The rows of number n's bar, from the bottom, checking the colour of each block.
int BarHeight(HeadlessPc& m, int n) {
  int height = 0;
  for (int row = 22; row >= 5; --row) {
    const pc::TextRecord rec = m.video().RecordAt(row, Column(n));
    // A cell that was never written marks the top of the bar; row 5 is the highest a bar can
    // reach.
    if (!rec.written) break;
    EXPECT_EQ(rec.ch, kBlock) << n << " row " << row;
    EXPECT_EQ(rec.fg, n % 2 ? kRed : kBlue) << n << " row " << row;
    EXPECT_EQ(rec.bg, kPaper) << n << " row " << row;
    ++height;
  }
  // Row 22 - height ended the count and is known to be empty, so this starts one row above it and
  // makes sure that nothing floats over the bar.
  for (int row = 21 - height; row >= 5; --row)
    EXPECT_FALSE(m.video().RecordAt(row, Column(n)).written) << n << " row " << row;
  return height;
}

// Runs the screen on `drawings` (newest first, dated by index) until it waits for its key.
struct Screen {
  explicit Screen(const std::vector<std::vector<int>>& drawings) {
    std::string file;
    for (size_t i = 0; i < drawings.size(); ++i) file += Line(DateOf(int(i)), drawings[i]);
    dir.Write("WINUMS.DTA", file);
    EXPECT_EQ(RunWithKeys(m, "", drawstat::ShowOverdueNumbers), 3);
  }
  // Declared before the machine, which is built from its path; members are constructed in this
  // order and destroyed in reverse.
  TempDir dir;
  HeadlessPc m{dir.path()};
};

TEST(OverdueNumbersTest, PlacesHeadingsAxesAndLabels) {
  Screen s({{1, 2, 3, 4, 5, 6}});
  HeadlessPc& m = s.m;
  EXPECT_EQ(m.Text(2, 32, 16), "OVER-DUE NUMBERS");
  EXPECT_EQ(m.Text(3, 1, 10), " number of");
  EXPECT_EQ(m.Text(4, 1, 9), " drawings");
  EXPECT_EQ(m.Text(3, 67, 7), "6 of 50");
  EXPECT_EQ(m.Text(3, 19, 42), "(Number of drawings since numbers came up)");
  EXPECT_EQ(m.Text(4, 21, 38), "Last UpDate of Data Files was 01/01/95");
  // Row 22 is age 0 and has no label, so 1 is on row 21 and 16 on row 6. Row 5 stands for 17 and
  // more.
  for (int label = 1; label <= 16; ++label)
    EXPECT_EQ(m.Text(22 - label, 7, 4), pc::Console::FormatNumber(label) + (label < 10 ? " " : "")) << label;
  EXPECT_EQ(m.Text(5, 7, 6), " 17 + ");
  EXPECT_EQ(m.video().RecordAt(5, 11).fg, kBlue);
  EXPECT_FALSE(m.video().RecordAt(22, 7).written);
  for (int n = 1; n <= 50; ++n) {
    // Each number is written downwards under its bar, tens on row 23 and units on row 24, with a 0
    // for the tens below 10.
    EXPECT_EQ(m.Text(23, Column(n), 1), std::string(1, char('0' + n / 10))) << n;
    EXPECT_EQ(m.Text(24, Column(n), 1), std::string(1, char('0' + n % 10))) << n;
    for (int row : {23, 24}) EXPECT_EQ(m.video().RecordAt(row, Column(n)).fg, n % 2 ? kRed : kBlue) << n;
  }
}

TEST(OverdueNumbersTest, OneDrawingGivesSixOneBlockBars) {
  const std::vector<int> numbers = {5, 12, 23, 34, 50, 45};
  Screen s({numbers});
  for (int n = 1; n <= 50; ++n) {
    const bool drawn = std::find(numbers.begin(), numbers.end(), n) != numbers.end();
    EXPECT_EQ(BarHeight(s.m, n), drawn ? 1 : 0) << n;
  }
}

TEST(OverdueNumbersTest, BarHeightIsTheAgeOfTheLatestAppearanceCappedAtRowFive) {
  // Filler drawings hold 1 and 2 only; each tested number comes up once at its age.
  std::vector<std::vector<int>> drawings(25, {1, 2});
  drawings[0] = {1, 2, 10};  // 10 again at age 4: the newest counts
  drawings[4] = {10, 11};
  drawings[16] = {16};
  drawings[17] = {17};
  drawings[24] = {24};
  Screen s(drawings);
  struct Case {
    int number, height;
  };
  // A height is the age plus one: age 4 gives 5 and age 16 gives 17. Rows 5 to 22 hold 18 blocks,
  // so ages 17 and 24 both give 18, and 30, never drawn, has no bar.
  for (Case c : {Case{1, 1}, Case{10, 1}, Case{11, 5}, Case{16, 17}, Case{17, 18}, Case{24, 18}, Case{30, 0}})
    EXPECT_EQ(BarHeight(s.m, c.number), c.height) << c.number;
}

TEST(OverdueNumbersTest, StopsOnceAllFiftyAreFoundAndClosesInTheLastColour) {
  // Numbers 1-48 in the five newest drawings, 49 at age 7, 50 (the last found) at age 9.
  std::vector<std::vector<int>> drawings;
  for (int i = 0; i < 5; ++i) {
    std::vector<int> ten;
    // The second condition cuts the fifth drawing to 41 to 48, leaving 49 and 50 for the older
    // ones.
    for (int k = 1; k <= 10 && i * 10 + k <= 48; ++k) ten.push_back(i * 10 + k);
    drawings.push_back(ten);
  }
  // Drawings of numbers already found raise the age without adding a bar: they put 49 at index 7
  // and 50 at index 9, hence heights 8 and 10.
  drawings.push_back({1});
  drawings.push_back({2});
  drawings.push_back({49});
  drawings.push_back({3});
  drawings.push_back({50});
  drawings.push_back({7});  // older drawings cannot add anything
  Screen s(drawings);
  EXPECT_EQ(BarHeight(s.m, 49), 8);
  EXPECT_EQ(BarHeight(s.m, 50), 10);
  EXPECT_EQ(BarHeight(s.m, 3), 1);
  // Even numbers are blue and odd ones red, so the closing lines follow 50, the last found.
  for (int row : {10, 11, 12}) EXPECT_EQ(s.m.video().RecordAt(row, 65).fg, kBlue) << row;
}

TEST(OverdueNumbersTest, ClosingLinesTakeTheColourLastUsedWithTheCursorOn) {
  struct Case {
    std::vector<int> newest;
    int colour;
  };
  // The last number of the drawing decides: 7 leaves red and 2 leaves blue. With no numbers at all
  // the colour is blue.
  for (const Case& c : {Case{{2, 7}, kRed}, Case{{7, 2}, kBlue}, Case{{}, kBlue}}) {
    Screen s({c.newest});
    HeadlessPc& m = s.m;
    EXPECT_EQ(m.Text(10, 65, 13), "Press any key");
    EXPECT_EQ(m.Text(11, 65, 12), "to return to");
    EXPECT_EQ(m.Text(12, 65, 14), "the main menu.");
    for (int row : {10, 11, 12}) {
      EXPECT_EQ(m.video().RecordAt(row, 65).fg, c.colour) << row;
      EXPECT_EQ(m.video().RecordAt(row, 65).bg, kPaper) << row;
    }
    EXPECT_TRUE(m.video().cursor().visible);
  }
}

TEST(OverdueNumbersTest, AnEmptyEntryEndsTheTable) {
  TempDir dir;
  // The empty quoted record stands between the two drawings, so 2 is not reached and gets no bar.
  dir.Write("WINUMS.DTA", Line("01/04/95", {1}) + "\"\"\r\n" + Line("01/01/95", {2}));
  HeadlessPc m(dir.path());
  EXPECT_EQ(RunWithKeys(m, "", drawstat::ShowOverdueNumbers), 3);
  EXPECT_EQ(BarHeight(m, 1), 1);
  EXPECT_EQ(BarHeight(m, 2), 0);
}

TEST(OverdueNumbersTest, AKeyReturnsWithTheRowLimitLifted) {
  TempDir dir;
  dir.Write("WINUMS.DTA", Line("01/04/95", {1, 2, 3, 4, 5, 6}));
  HeadlessPc m(dir.path());
  EXPECT_EQ(RunWithKeys(m, "x", drawstat::ShowOverdueNumbers), -1);
  // Rows 1 to 25 are the whole text screen, so the next screen is not confined to the chart's
  // rows.
  EXPECT_EQ(m.pc().console().regionTop(), 1);
  EXPECT_EQ(m.pc().console().regionBottom(), 25);
}

}  // namespace
