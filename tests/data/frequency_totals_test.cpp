#include "data/frequency_totals.h"

#include <sstream>

#include "data/tally_cube.h"
#include "support/data_fixture.h"

namespace {

using data_testing::DataTest;

// The selection rows as the menus document them: machine, ball set, kind and
// position, each a value or a from-to range; line k is code k.
const char* const kRows[] = {
    "1-3 1-9 0 1-6", "1-3 1-9 1-6 1-6", "1-3 1-9 0-6 1-6", "1-3 1-9 0 1",   "1-3 1-9 1-6 1", "1-3 1-9 0-6 1",
    "1 1-9 0 1-6",   "1 1-9 1-6 1-6",   "1 1-9 0-6 1-6",   "1 1 0-6 1-6",   "1 1 0-6 1",     "1 2 0-6 1-6",
    "1 2 0-6 1",     "1 3 0-6 1-6",     "1 3 0-6 1",       "1 4 0-6 1-6",   "1 4 0-6 1",     "1 5 0-6 1-6",
    "1 5 0-6 1",     "2 1-9 0 1-6",     "2 1-9 1-6 1-6",   "2 1-9 0-6 1-6", "2 1 0-6 1-6",   "2 1 0-6 1",
    "2 2 0-6 1-6",   "2 2 0-6 1",       "2 3 0-6 1-6",     "2 3 0-6 1",     "2 4 0-6 1-6",   "2 4 0-6 1",
    "2 5 0-6 1-6",   "2 5 0-6 1",       "3 1-9 0 1-6",     "3 1-9 1-6 1-6", "3 1-9 0-6 1-6", "3 1 0-6 1-6",
    "3 1 0-6 1",     "3 2 0-6 1-6",     "3 2 0-6 1",       "3 3 0-6 1-6",   "3 3 0-6 1",     "3 4 0-6 1-6",
    "3 4 0-6 1",     "3 5 0-6 1-6",     "3 5 0-6 1",       "1-3 1 0-6 1-6", "1-3 2 0-6 1-6", "1-3 3 0-6 1-6",
    "1-3 4 0-6 1-6", "1-3 5 0-6 1-6",   "1-3 1 0-6 1",     "1-3 2 0-6 1",   "1-3 3 0-6 1",   "1-3 4 0-6 1",
    "1-3 5 0-6 1",   "1 1-9 0-6 1",     "2 1-9 0-6 1",     "3 1-9 0-6 1",   "1-3 1 0 1-6",   "1-3 1 1-6 1-6",
    "1-3 1 0-6 1-6", "1 1 0-6 1-6",     "2 1 0-6 1-6",     "3 1 0-6 1-6",   "1-3 1 0-6 1",   "1-3 2 0 1-6",
    "1-3 2 1-6 1-6", "1-3 2 0-6 1-6",   "1 2 0-6 1-6",     "2 2 0-6 1-6",   "3 2 0-6 1-6",   "1-3 2 0-6 1",
    "1-3 3 0 1-6",   "1-3 3 1-6 1-6",   "1-3 3 0-6 1-6",   "1 3 0-6 1-6",   "2 3 0-6 1-6",   "3 3 0-6 1-6",
    "1-3 3 0-6 1",   "1-3 4 0 1-6",     "1-3 4 1-6 1-6",   "1-3 4 0-6 1-6", "1 4 0-6 1-6",   "2 4 0-6 1-6",
    "3 4 0-6 1-6",   "1-3 4 0-6 1",     "1-3 5 0 1-6",     "1-3 5 1-6 1-6", "1-3 5 0-6 1-6", "1 5 0-6 1-6",
    "2 5 0-6 1-6",   "3 5 0-6 1-6",     "1-3 5 0-6 1",     "1-3 6 0 1-6",   "1-3 6 1-6 1-6", "1-3 6 0-6 1-6",
    "1 6 0-6 1-6",   "2 6 0-6 1-6",     "3 6 0-6 1-6",     "1-3 6 0-6 1",   "1-3 7 0 1-6",   "1-3 7 1-6 1-6",
    "1-3 7 0-6 1-6", "1 7 0-6 1-6",     "2 7 0-6 1-6",     "3 7 0-6 1-6",   "1-3 7 0-6 1",   "1-3 8 0 1-6",
    "1-3 8 1-6 1-6", "1-3 8 0-6 1-6",   "1 8 0-6 1-6",     "2 8 0-6 1-6",   "3 8 0-6 1-6",   "1-3 8 0-6 1",
    "1-3 9 0 1-6",   "1-3 9 1-6 1-6",   "1-3 9 0-6 1-6",   "1 9 0-6 1-6",   "2 9 0-6 1-6",   "3 9 0-6 1-6",
    "1-3 9 0-6 1",   "1 1-9 0 1",       "2 1-9 0 1",       "3 1-9 0 1",
};

// Both ends belong to the range; a single value has from equal to to.
struct Range {
  int from, to;
};
// Reads four fields parted by blanks, in the order machine, ball set, kind, position. "2 1-9 0-6
// 1" gives {2,2}, {1,9}, {0,6}, {1,1}. A missing field would make stoi throw, so a mistyped row
// cannot pass as zeros.
std::array<Range, 4> ParseRow(const char* text) {
  std::array<Range, 4> row{};
  std::istringstream in(text);
  for (Range& r : row) {
    std::string field;
    in >> field;
    const size_t dash = field.find('-');
    r.from = std::stoi(field.substr(0, dash));
    r.to = dash == std::string::npos ? r.from : std::stoi(field.substr(dash + 1));
  }
  return row;
}

// A cube whose counts differ from cell to cell, small enough that no sum overflows.
std::unique_ptr<drawstat::TallyCube> PatternCube() {
  // Each count is a remainder of 23 and so at most 22. The widest selection adds 3 * 9 * 7 * 6 =
  // 1134 cells per number, at most 24948, which stays below the 32767 a total can hold. Larger
  // counts here could turn the sums test into an overflow.
  auto cube = std::make_unique<drawstat::TallyCube>();
  for (int m = 1; m <= 3; ++m)
    for (int b = 1; b <= 9; ++b)
      for (int k = 0; k <= 6; ++k)
        for (int p = 1; p <= 6; ++p)
          for (int n = 1; n <= 50; ++n)
            cube->Set(m, b, k, p, n, int16_t((m * 31 + b * 17 + k * 7 + p * 3 + n * 5) % 23));
  return cube;
}

using FrequencyTotalsTest = DataTest;

TEST_F(FrequencyTotalsTest, EachCodeSumsTheBoxOfItsRow) {
  drawstat::InstallTallyCube(PatternCube());
  // The installed cube was handed over, so the expected sums are taken from a second one; the
  // pattern depends on nothing but the indices, which makes the two equal.
  const auto cube = PatternCube();
  for (int16_t code = 1; code <= 124; ++code) {
    // Codes start at 1 and the table at 0, so a row must keep its place: one inserted in the
    // middle would shift every code after it.
    const auto row = ParseRow(kRows[code - 1]);
    drawstat::ComputeFrequencyTotals(code);
    for (int n = 1; n <= 50; ++n) {
      int expected = 0;
      for (int m = row[0].from; m <= row[0].to; ++m)
        for (int b = row[1].from; b <= row[1].to; ++b)
          for (int k = row[2].from; k <= row[2].to; ++k)
            for (int p = row[3].from; p <= row[3].to; ++p) expected += cube->Count(m, b, k, p, n);
      // An ASSERT ends the test at the first wrong sum, which keeps one bad row from reporting up
      // to fifty numbers.
      ASSERT_EQ(drawstat::FrequencyTotals[size_t(n)], expected) << "code " << code << " number " << n;
    }
  }
}

TEST_F(FrequencyTotalsTest, CodeOutsideTheTableLeavesAllTotalsZero) {
  drawstat::InstallTallyCube(PatternCube());
  for (int code : {0, 125, -1}) {
    // Code 3 fills the totals before each bad code. Without it, zeros left from the round before
    // would pass even if the bad code did not clear the array.
    drawstat::ComputeFrequencyTotals(3);
    ASSERT_NE(drawstat::FrequencyTotals[1], 0);
    drawstat::ComputeFrequencyTotals(code);
    for (int n = 1; n <= 50; ++n) EXPECT_EQ(drawstat::FrequencyTotals[size_t(n)], 0) << code;
  }
}

// Code 1 takes a single kind, so its sum is 3 * 9 * 6 * 30 = 4860 and fits. Code 3 takes all seven
// kinds and reaches 1134 * 30 = 34020, past 32767, which must be reported and not wrap to a
// negative total.
TEST_F(FrequencyTotalsTest, ATotalPastItsRangeIsAnOverflow) {
  auto cube = std::make_unique<drawstat::TallyCube>();
  cube->counts.fill(30);  // 1,134 counts of 30 per number under code 3
  drawstat::InstallTallyCube(std::move(cube));
  drawstat::ComputeFrequencyTotals(1);
  EXPECT_EQ(drawstat::FrequencyTotals[50], 3 * 9 * 6 * 30);
  try {
    drawstat::ComputeFrequencyTotals(3);
    ADD_FAILURE() << "no overflow";
  } catch (const pc::Failure& failure) {
    EXPECT_EQ(failure.kind(), pc::kOverflow);
    EXPECT_STREQ(failure.what(),
                 "selection 3: number 1 came up 34020 times, more than the 32767 a chart can count; keep fewer "
                 "drawings in PRETEST.TXT");
  }
}

}  // namespace
