#include "screens/test_number_analysis.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pc/errors.h"
#include "runtime/shared_state.h"
#include "support/headless_pc.h"
#include "support/history_fixture.h"

using history_fixture::Record;
using testing_support::HeadlessPc;
using testing_support::RunWithKeys;
using testing_support::TempDir;

namespace {

// Matches with 5 12 23 34 45 50: 6, 2, 1, 3, 0, and 0 for the 05 of the last.
const std::vector<std::string> kHistory = {
    Record("01/04/95", {5, 12, 23, 34, 45, 50}), Record("12/31/94", {5, 12, 1, 2, 3, 4}),
    Record("12/28/94", {5, 7, 8, 9, 10, 11}),    Record("12/24/94", {45, 50, 34, 1, 2, 3}),
    Record("12/21/94", {6, 7, 8, 9, 10, 11}),    "12/17/94 05 2 3 4 6 7 ",
};

class TestNumberAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override { history_fixture::WriteHistory(dir_, kHistory); }
  int Run(const std::string& keys) {
    return RunWithKeys(m_, keys, [] {
      drawstat::TextModeColours(14, 6);
      drawstat::RunTestNumberAnalysis();
    });
  }
  TempDir dir_;
  HeadlessPc m_{dir_.path()};
};

TEST_F(TestNumberAnalysisTest, ListsTwoDrawingsALineWithSharedNumbersHighlighted) {
  EXPECT_EQ(Run("5-12-23-34-45-50{Enter}"), 3);  // waits at the end of the listing
  EXPECT_EQ(m_.Text(2, 24, 32), "Past Texas Lotto Winning Numbers");
  EXPECT_EQ(m_.Text(3, 1, 64), "         01/04/95 5 12 23 34 45 50     12/31/94 5 12 1 2 3 4    ");
  EXPECT_EQ(m_.Text(4, 10, 26), "12/28/94 5 7 8 9 10 11    ");
  EXPECT_EQ(m_.Text(5, 40, 22), "12/17/94 05 2 3 4 6 7 ");
  for (int col : {19, 21, 22, 33, 34}) EXPECT_EQ(m_.Attr(3, col), 0x3E) << col;
  for (int col : {10, 20, 35}) EXPECT_EQ(m_.Attr(3, col), 0x6E) << col;
  EXPECT_EQ(m_.Attr(3, 55), 0x6E);  // 1 of 12/31/94
  EXPECT_EQ(m_.Attr(5, 49), 0x6E);  // 05 does not match 5
  EXPECT_EQ(m_.Text(25, 1, 38), "Your test number is 5 12 23 34 45 50  ");
  EXPECT_EQ(m_.Attr(25, 20), 0x6E);
  EXPECT_EQ(m_.Attr(25, 21), 0x3E);
  EXPECT_EQ(m_.Attr(25, 37), 0x3E);
  EXPECT_EQ(m_.Attr(25, 38), 0x6E);
  EXPECT_EQ(m_.Text(25, 45, 31), "Press any key to scroll screen.");
}

TEST_F(TestNumberAnalysisTest, SummaryTalliesTheMatchesAndNamesTheWin) {
  EXPECT_EQ(Run("5-12-23-34-45-50{Enter}a"), 3);  // waits on the summary
  EXPECT_EQ(m_.Text(8, 1, 61), " TEST NUMBER is 5 12 23 34 45 50   that won on 01/04/95 HAD: ");
  EXPECT_EQ(m_.Attr(8, 17), 0x3E);
  EXPECT_EQ(m_.Attr(8, 36), 0x6E);
  const char* tallies[] = {"  1", "  1", "  1", "  0", "  0", "  1"};
  for (int u = 1; u <= 6; ++u) {
    const std::string line =
        " " + std::to_string(u) + " OF THE DIGIT NUMBERS MATCH IN " + tallies[u - 1] + " OF THE WINNING NUMBERS.";
    EXPECT_EQ(m_.Text(9 + u, 1, int(line.size()) + 1), line + " ") << u;
  }
  EXPECT_EQ(m_.Text(17, 1, 40), " Last UpDate of Data Files was 01/04/95 ");
  EXPECT_EQ(m_.Text(19, 1, 27), " Press any key to continue.");
  EXPECT_EQ(m_.Text(3, 1, 80), std::string(80, ' '));  // listing cleared
  EXPECT_EQ(m_.Text(25, 1, 79), std::string(79, ' '));
  EXPECT_EQ(m_.pc().speaker().beeps(), 1);
}

TEST_F(TestNumberAnalysisTest, NoDrawingWithExactlyOneMatchSkipsTheSummary) {
  // 6 7 8 9 10 11 shares 0, 0, 5, 0, 6 and 2 numbers.
  EXPECT_EQ(Run("6-7-8-9-10-11{Enter}a"), 3);
  EXPECT_EQ(m_.Text(10, 1, 57), "Press any key to continue or Esc to return to Main Menu. ");
  EXPECT_EQ(m_.pc().speaker().beeps(), 0);
  EXPECT_EQ(m_.Attr(3, 19), 0x6E);  // the first number written, not shared
}

TEST_F(TestNumberAnalysisTest, EnterAloneTakesThePastDrawingsInTurn) {
  // The second pass takes the second drawing, whose summary names its own date.
  EXPECT_EQ(Run("{Enter}abx{Enter}a"), 3);
  EXPECT_EQ(m_.Text(8, 1, 59), " TEST NUMBER is  5 12 1 2 3 4  that won on 12/31/94 HAD:   ");
}

TEST_F(TestNumberAnalysisTest, EscOrTheEndOfTheListLeaves) {
  EXPECT_EQ(Run("1-2-3-4-5-6{Enter}ab{Esc}"), -1);
  EXPECT_EQ(m_.Text(2, 24, 32), std::string(32, ' '));
  // Six drawings, six passes (the fourth and fifth without a summary); a
  // seventh Enter finds the end of the list.
  EXPECT_EQ(Run("{Enter}abx{Enter}abx{Enter}abx{Enter}ax{Enter}ax{Enter}abx{Enter}"), -1);
  EXPECT_FALSE(m_.pc().keyboard().scriptLeft());
}

// A drawing of more than six numbers can share more than six with the test
// number: there are six match counters, so the analysis ends, naming the
// drawing, instead of counting beside them.
TEST(TestNumberOverflowTest, ADrawingOfMoreThanSixNumbersEndsTheAnalysisByName) {
  std::vector<int> many;
  for (int i = 0; i < 120; ++i) many.push_back(1 + i % 6);
  for (const std::vector<int>& numbers : {std::vector<int>{1, 2, 3, 4, 5, 6, 1}, many}) {
    TempDir dir;
    history_fixture::WriteHistory(dir, {Record("07/18/00", {7, 8, 9, 10, 11, 12}), Record("07/15/00", numbers)});
    HeadlessPc m(dir.path());
    try {
      RunWithKeys(m, "1-2-3-4-5-6{Enter}", drawstat::RunTestNumberAnalysis);
      ADD_FAILURE() << "no failure for " << numbers.size() << " numbers";
    } catch (const pc::Failure& f) {
      EXPECT_EQ(f.kind(), pc::kSubscriptOutOfRange);
      EXPECT_EQ(std::string(f.what()).substr(0, 60), "WINUMS.DTA, line 2: the drawing of 07/15/00 has more than si");
    }
  }
}

TEST(TestNumberOverflowTest, ARecordCutShortIsATestNumberWithoutNumbers) {
  TempDir dir;
  dir.Write("WINUMS.DTA", "\"06/\"\r\n" + history_fixture::Line("07/12/00", {1, 2, 3, 4, 5, 6}));
  HeadlessPc m(dir.path());
  EXPECT_EQ(RunWithKeys(m, "{Enter}", drawstat::RunTestNumberAnalysis), 3);
  EXPECT_EQ(m.Text(25, 1, 21), "Your test number is  ");
}

std::string Date(int i) {
  char text[32];  // room for any int, so that no build warns of truncation
  std::snprintf(text, sizeof text, "%02d/%02d/95", 1 + i / 28, 1 + i % 28);
  return text;
}

TEST(TestNumberListingTest, PausesEveryFortyFourDrawingsAndScrolls) {
  TempDir dir;
  std::vector<std::string> history;
  for (int i = 0; i < 50; ++i) history.push_back(Record(Date(i), {1 + i % 40, 41, 42, 43, 44, 45}));
  history_fixture::WriteHistory(dir, history);
  HeadlessPc m(dir.path());
  auto run = [&](const std::string& keys) { return RunWithKeys(m, keys, drawstat::RunTestNumberAnalysis); };
  EXPECT_EQ(run("1-2-3-4-5-6{Enter}"), 3);  // the pause after 44 drawings
  EXPECT_EQ(m.Text(3, 10, 8), Date(0));
  EXPECT_EQ(m.Text(24, 10, 8), Date(42));
  EXPECT_EQ(m.Text(24, 40, 8), Date(43));
  EXPECT_EQ(run("1-2-3-4-5-6{Enter}a"), 3);  // the end of the listing: four more lines scrolled in
  EXPECT_EQ(m.Text(3, 10, 8), Date(8));
  EXPECT_EQ(m.Text(23, 10, 8), Date(48));
  EXPECT_EQ(m.Text(23, 40, 8), Date(49));
  EXPECT_EQ(m.Text(24, 1, 80), std::string(80, ' '));
  EXPECT_EQ(m.Text(25, 45, 6), "Press ");  // outside the scrolled rows
}

}  // namespace
