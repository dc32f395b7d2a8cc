#include "data/winning_records.h"

#include <string>
#include <vector>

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

// The date, and the numbers text with or without the separator, of records
// whole and cut short.
struct LayoutCase {
  const char* record;
  const char* date;
  const char* withSeparator;
  const char* afterSeparator;
};

TEST(WinningRecordLayoutTest, DateAndNumbersText) {
  using drawstat::Separator;
  for (const LayoutCase& c :
       {LayoutCase{"01/04/95 5 12 23 34 45 50 ", "01/04/95", " 5 12 23 34 45 50 ", "5 12 23 34 45 50 "},
        LayoutCase{"06/24/00xx1 2 ", "06/24/00", "xx1 2 ", "x1 2 "}, LayoutCase{"07/15/00 1", "07/15/00", " 1", "1"},
        LayoutCase{"07/15/00 ", "07/15/00", " ", ""}, LayoutCase{"07/15/00", "07/15/00", "", ""},
        LayoutCase{"07/15/", "07/15/", "", ""}, LayoutCase{"", "", "", ""}}) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(drawstat::WinningDate(c.record), c.date);
    EXPECT_EQ(drawstat::WinningNumbersText(c.record, Separator::kIncluded), c.withSeparator);
    EXPECT_EQ(drawstat::WinningNumbersText(c.record, Separator::kSkipped), c.afterSeparator);
  }
}

using RecordLineTest = DataTest;

// The line a record begins on, counted from the records in memory, is the
// line the file has it on, also where records hold line ends of their own.
TEST_F(RecordLineTest, IsTheLineOfTheFile) {
  Write("WINUMS.DTA",
        "\"07/18/00 1 2 \r \n3 4 \"\r\n\"07/15/00\r\n\"\r\n\"07/12/0\r\"\r\n\"\n7/08/00 1 \"\r\n\"07/05/00 \"\r\n");
  pc::InputFile file = m_.pc().files().OpenInput("WINUMS.DTA");
  const std::vector<std::string> records = drawstat::ReadWinningRecords(file);
  ASSERT_EQ(records.size(), 5u);
  pc::InputFile again = m_.pc().files().OpenInput("WINUMS.DTA");
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ("WINUMS.DTA, line " + std::to_string(drawstat::RecordLine(records, i)), again.Place(again.offset())) << i;
    drawstat::ReadItem(again);
  }
}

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
