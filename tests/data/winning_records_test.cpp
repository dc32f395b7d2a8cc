#include "data/winning_records.h"

#include <string>

#include "support/data_fixture.h"

namespace {

using data_testing::DataTest;

std::string Records(int count) {
  std::string file;
  for (int i = 0; i < count; ++i) file += "\"07/15/00 1 2 3 4 5 6 \"\r\n";
  return file;
}

// The table holds as many drawings as its 16-bit count can count; one more,
// or a record past the longest string, ends the load naming its line.
struct LoadCase {
  const char* name;
  std::string winums;
  int kind;  // 0: loads
  std::string says;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadWinningRecordsTest : public DataTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadWinningRecordsTest, LoadsOrNamesTheFault) {
  Write("WINUMS.DTA", GetParam().winums);
  std::string said;
  int kind = 0;
  try {
    drawstat::LoadWinningRecords();
  } catch (const pc::Failure& failure) {
    kind = failure.kind();
    said = failure.what();
  }
  EXPECT_EQ(kind, GetParam().kind);
  EXPECT_EQ(said.substr(0, GetParam().says.size()), GetParam().says);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadWinningRecordsTest,
    ::testing::Values(LoadCase{"AsManyAsTheCountCounts", Records(drawstat::kMostRecords), 0, ""},
                      LoadCase{"OneMore", Records(drawstat::kMostRecords + 1), pc::kOverflow,
                               "WINUMS.DTA, line 32768: more than 32767 drawings"},
                      LoadCase{"Empty", "", pc::kInputPastEnd, "WINUMS.DTA is empty"},
                      LoadCase{"RecordPastTheLongestString", Records(1) + "\"" + std::string(40000, '1') + "\"\r\n",
                               pc::kStringTooLong, "WINUMS.DTA, line 2: a quoted item longer than 32767"}),
    [](const auto& p) { return std::string(p.param.name); });

using WinningRecordTableTest = DataTest;

TEST_F(WinningRecordTableTest, AFullTableStillEndsInAnEmptyEntry) {
  Write("WINUMS.DTA", Records(drawstat::kMostRecords));
  drawstat::LoadWinningRecords();
  EXPECT_EQ(drawstat::WinningRecordCount, drawstat::kMostRecords);
  EXPECT_EQ(drawstat::RecordAt(drawstat::kMostRecords - 1), "07/15/00 1 2 3 4 5 6 ");
  EXPECT_EQ(drawstat::RecordAt(drawstat::kMostRecords), "");
  EXPECT_THROW(drawstat::RecordAt(drawstat::kMostRecords + 1), pc::Failure);
}

}  // namespace
