#include "data/ball_set_file.h"

#include "support/case_name.h"
#include "support/data_fixture.h"

namespace {

using data_testing::DataTest;
using data_testing::Dos;

struct KeepCase {
  const char* text;
  const char* kept;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class KeepNumberCharactersTest : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepNumberCharactersTest, KeepsDigitsAndPointsAndBlanksForSeparators) {
  EXPECT_EQ(drawstat::KeepNumberCharacters(GetParam().text), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Rules, KeepNumberCharactersTest,
                         ::testing::Values(KeepCase{"FIRST PRE-TEST: 3-15-22-31-40-48", "   3 15 22 31 40 48"},
                                           KeepCase{"1.5,2;x-", "1.52 "}, KeepCase{"", ""}),
                         [](const auto& p) { return testing_support::CaseName(p.param.text); });

class BallSetFileTest : public DataTest {};

TEST_F(BallSetFileTest, OneRecordPerPreTestKeyedByBallSetAndMachine) {
  Write("PRETEST.TXT", Dos({
                           "Saturday, July 15, 2000",
                           "Drawing Machine 2",
                           "Ball Set: c",
                           "First Pre-Test: 3-15-22-31-40-48",
                           "sixth pre-test: 1.5-2",
                           "SEVENTH PRE-TEST: 1-2",  // no such pre-test
                           "EXTRA PRE-TEST: 9",      // must begin with the pre-test's place
                           "",
                           "BALL SET: D",  // a second set letter goes in front
                           "SECOND PRE-TEST: 4 5",
                           "DRAWING MACHINE X",  // no machine digit: no key
                           "THIRD PRE-TEST: 7",
                           "BALL SET: E",
                           "FOURTH PRE-TEST: 8",
                           "DRAWING MACHINE 3, BALL SET: F",
                           "FIFTH PRE-TEST: 9-10",
                           "BALL SET: Z",  // not A-I: the key stays
                           "FIRST PRE-TEST: 11",
                       }));
  drawstat::WriteBallSetFile();
  EXPECT_EQ(Read("BALL_SET.DTA"), Dos({
                                      "\"C2   3 15 22 31 40 48\"",
                                      "\"C2   1.5 2\"",
                                      "\"DC2   4 5\"",
                                      "\"   7\"",
                                      "\"E   8\"",
                                      "\"F3   9 10\"",
                                      "\"F3   11\"",
                                  }));
}

// Ball-set items without a machine item between them put letter after
// letter in front of the key; it keeps the nine newest, so that a flood of
// them cannot make the file grow faster than the list.
TEST_F(BallSetFileTest, TheKeyKeepsTheNineNewestLetters) {
  std::string pretest = Dos({"DRAWING MACHINE 2"});
  for (char set : std::string("ABCDEFGHIAB")) pretest += Dos({std::string("BALL SET: ") + set});
  pretest += Dos({"FIRST PRE-TEST: 1-2"});
  Write("PRETEST.TXT", pretest);
  drawstat::WriteBallSetFile();
  EXPECT_EQ(Read("BALL_SET.DTA"), Dos({"\"BAIHGFEDC2   1 2\""}));
}

TEST_F(BallSetFileTest, AFloodOfBallSetItemsGivesAFileAtMostTwiceTheList) {
  std::string pretest;
  for (int i = 0; i < 20000; ++i) pretest += Dos({"BALL SET: A", "FIRST PRE-TEST: 1-2-3-4-5-6"});
  pretest += "SIXPRE-TEST";  // the shortest pre-test item, without a line end
  Write("PRETEST.TXT", pretest);
  drawstat::WriteBallSetFile();
  const std::string written = Read("BALL_SET.DTA");
  EXPECT_LE(written.size(), 2 * pretest.size());
  EXPECT_EQ(written.substr(written.size() - 14), Dos({"\"AAAAAAAAA \""}));
}

TEST_F(BallSetFileTest, EmptyPreTestListGivesAnEmptyFile) {
  Write("PRETEST.TXT", "");
  Write("BALL_SET.DTA", "old");
  drawstat::WriteBallSetFile();
  EXPECT_TRUE(dir_.Exists("BALL_SET.DTA"));
  EXPECT_EQ(Read("BALL_SET.DTA"), "");
}

}  // namespace
