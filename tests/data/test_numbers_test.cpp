// Test numbers: the entry's reply, and matching against past drawings.
#include "data/test_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/errors.h"
#include "support/history_fixture.h"

namespace {

using drawstat::AcceptTestNumber;
using history_fixture::Record;

TEST(AcceptTestNumberTest, SixDifferentNumbersFrom1To50) {
  const struct {
    const char* reply;
    const char* accepted;  // empty: refused
  } cases[] = {
      {"1-2-3-4-5-6", "1 2 3 4 5 6  "},
      {"1 2 3 4 5 6", "1 2 3 4 5 6  "},
      {"1/2/3/4/5/6", "1 2 3 4 5 6  "},
      {"16-35-30-3-46-44", "16 35 30 3 46 44  "},
      {"5-05-1-2-3-4", "5 05 1 2 3 4  "},  // different as text
      {"1-2-3-4-5", ""},
      {"1-2-3-4-5-6-7", ""},
      {"1-2-3-4-5-51", ""},
      {"1-2-3-4-5-6-0", ""},
      {"123456", ""},  // 12, 34, 56: 56 is out of range
      {"1-1-2-3-4-5", ""},
      {"1-2-3-4-5-6-7-8-9-10-11-12", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AcceptTestNumber(c.reply), c.accepted) << c.reply;
}

TEST(CountMatchesTest, ComparesTheGroupsAsText) {
  const struct {
    const char* test;
    const char* drawing;
    int matches;
  } cases[] = {
      {"1 2 3 4 5 6  ", "1 2 3 4 5 6 ", 6},
      {"6 5 4 3 2 1  ", " 1 2 3 4 5 6", 6},
      {"5 12 23 34 45 50  ", " 5-12-23-34-45-50", 6},
      {"05 12 23 34 45 50  ", "5 12 23 34 45 50 ", 5},
      {"1 2 3 4 5 6  ", "7 8 9 10 11 12 ", 0},
      {"1 2 3 4 5 6  ", "1 22 3 44 5 66 ", 3},
      {"5 5 1 2 3 4  ", "5 9 10 11 12 13 ", 2},     // each test slot looks on its own
      {"1 2 3 4 5 6  ", "7 8 9 10 11 12 1 2 ", 0},  // six groups of each side take part
      {"1 2 3 4 5 6 7 8  ", "7 8 9 10 11 12 ", 0},
      {"1 2 3 4 5  ", "6 7 8 9 10 ", 0},  // unfilled slots match nothing
      {"", "", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(drawstat::CountMatches(c.test, c.drawing), c.matches) << c.test << "|" << c.drawing;
}

TEST(MatchRecordTest, MarksTheGroupsTheTestNumberShares) {
  const auto test = drawstat::MatchingGroups("5 12 23 34 45 50  ");
  // A number listed twice is matched twice.
  const drawstat::RecordMatch m = drawstat::MatchRecord(test, Record("01/04/95", {50, 7, 5, 5, 34, 1}));
  std::vector<std::string> groups;
  std::vector<bool> matched;
  for (const auto& g : m.groups) {
    groups.push_back(g.group);
    matched.push_back(g.matched);
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"50", "7", "5", "5", "34", "1"}));
  EXPECT_EQ(matched, (std::vector<bool>{true, false, true, true, true, false}));
  EXPECT_EQ(m.matches, 4);
  // 05 is not 5, and a record without numbers has no groups.
  EXPECT_EQ(drawstat::MatchRecord(drawstat::MatchingGroups("05 1 2 3 4 6  "), "01/04/95 5 ").matches, 0);
  EXPECT_TRUE(drawstat::MatchRecord(test, "01/04/95").groups.empty());
}

TEST(TallyMatchesTest, CountsEveryDrawingUpToTheFirstEmptyRecord) {
  const std::vector<std::string> records{
      Record("01/07/95", {1, 2, 3, 4, 5, 6}),     Record("01/04/95", {1, 2, 3, 40, 41, 42}),
      Record("12/31/94", {1, 2, 3, 4, 5, 6}),     Record("12/28/94", {7, 8, 9, 10, 11, 12}),
      Record("12/24/94", {6, 1, 43, 44, 45, 46}), "",
      Record("12/21/94", {1, 2, 3, 4, 5, 6})};
  const drawstat::MatchTally t = drawstat::TallyMatches("1 2 3 4 5 6  ", records);
  EXPECT_EQ(t.drawings, (std::array<int64_t, 7>{1, 0, 1, 1, 0, 0, 2}));
  EXPECT_EQ(t.listed, 5);
  EXPECT_EQ(t.wonDate, "12/31/94");  // the oldest listed
}

// A drawing that shares more than six numbers lists more than six: the
// tally ends there, as the listing of the analysis does, naming its line.
TEST(TallyMatchesTest, ADrawingOfMoreThanSixSharedEndsIt) {
  const std::vector<std::string> records{Record("01/07/95", {1, 2, 3, 4, 5, 6}),
                                         Record("01/04/95", {1, 2, 3, 4, 5, 6, 1})};
  try {
    drawstat::TallyMatches("1 2 3 4 5 6  ", records);
    ADD_FAILURE() << "no failure";
  } catch (const pc::Failure& failure) {
    EXPECT_EQ(failure.kind(), pc::kSubscriptOutOfRange);
    EXPECT_STREQ(failure.what(),
                 "WINUMS.DTA, line 2: the drawing of 01/04/95 has more than six numbers; correct it in "
                 "WINNGNOS.TXT");
  }
}

}  // namespace
