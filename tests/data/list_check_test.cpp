#include "data/list_check.h"

#include "support/data_fixture.h"

namespace {

using data_testing::DataTest;
using data_testing::Dos;

const std::string kList = Dos({"LOTTO", "07/15/00 16-35-30-03-46-44", "07/12/00 49-50-33-20-19-41"});
const std::string kPreTests = Dos({"JULY 15, 2000", "DRAWING MACHINE 2", "BALL SET: C", "FIRST PRE-TEST: 3-15-22"});

struct ListCase {
  const char* name;
  std::string list, pretests;
  std::string says;  // the start of the refusal; empty: both taken
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ListCheckTest : public DataTest, public ::testing::WithParamInterface<ListCase> {};

// Each refusal a run would end on, at its start or at its first chart, and
// no file written either way.
TEST_P(ListCheckTest, RefusesAsARunWouldAndWritesNothing) {
  Write("WINNGNOS.TXT", GetParam().list);
  Write("PRETEST.TXT", GetParam().pretests);
  std::string said;
  try {
    drawstat::CheckLists();
  } catch (const pc::Failure& failure) {
    said = failure.what();
  }
  EXPECT_EQ(said.substr(0, GetParam().says.size()), GetParam().says);
  EXPECT_EQ(said.empty(), GetParam().says.empty()) << said;
  EXPECT_FALSE(dir_.Exists("WINUMS.DTA"));
  EXPECT_FALSE(dir_.Exists("BALL_SET.DTA"));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListCheckTest,
    ::testing::Values(ListCase{"BothTaken", kList, kPreTests, ""}, ListCase{"EmptyPreTestsTaken", kList, "", ""},
                      ListCase{"ListWithoutDrawings", "garbage\r\n", kPreTests, "WINNGNOS.TXT lists no drawing"},
                      ListCase{"PreTestsWithoutABlock", kList, "garbage\r\n",
                               "PRETEST.TXT holds no block of pre-test drawings"},
                      ListCase{"PreTestLineTooLong", kList, kPreTests + std::string(40000, '1') + "\r\n",
                               "PRETEST.TXT, line 5: a line longer than 32767 characters"},
                      // The winning drawing the pre-tests look up is the new list's.
                      ListCase{"DrawingOfSevenNumbersMetByTheLoad", Dos({"07/15/00 1-2-3-4-5-6-7"}), kPreTests,
                               "WINUMS.DTA, line 1: the drawing of 07/15/00 has more than six numbers"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
