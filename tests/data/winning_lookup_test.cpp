#include "data/winning_lookup.h"

#include "base/text.h"
#include "data/data_files.h"
#include "data/winning_import.h"
#include "data/winning_records.h"
#include "runtime/basic.h"
#include "support/data_fixture.h"

namespace {

using data_testing::DataTest;
using data_testing::Dos;

// The search as the load once made it: WINUMS.DTA opened again and read from
// its first record until one contains the date, or to its end.
std::optional<std::string> SequentialSearch(std::string_view date) {
  pc::InputFile file = pc::Machine().files().OpenInput("WINUMS.DTA");
  std::optional<std::string> record;
  while (!drawstat::AtEndOfFile(file)) {
    record = drawstat::ReadItem(file);
    if (record->find(date) != std::string::npos) return std::string(base::RightTrimmed(*record));
  }
  return record;
}

class WinningLookupTest : public DataTest {
 protected:
  void ExpectSameAsSequentialSearch(const std::vector<std::string>& dates) {
    pc::InputFile file = m_.pc().files().OpenInput("WINUMS.DTA");
    const drawstat::WinningLookup lookup(file);
    // The same records given from memory.
    const std::string bytes = Read("WINUMS.DTA");
    pc::InputFile memory = pc::InputFile::OverBytes(bytes, "WINUMS.DTA");
    std::vector<std::string> records;
    while (!drawstat::AtEndOfFile(memory)) records.push_back(drawstat::ReadItem(memory));
    const drawstat::WinningLookup given(records);
    for (const std::string& date : dates) {
      const auto found = lookup.Find(date);
      const auto expected = SequentialSearch(date);
      // Comparing optionals keeps "nothing found" distinct from an empty record found.
      EXPECT_EQ(found ? std::optional<std::string>(std::string(*found)) : std::nullopt, expected)
          << "date \"" << date << "\"";
      const auto foundInGiven = given.Find(date);
      EXPECT_EQ(foundInGiven ? std::optional<std::string>(std::string(*foundInGiven)) : std::nullopt, expected)
          << "date \"" << date << "\" in the records given";
    }
  }
};

TEST_F(WinningLookupTest, FindsWhatTheSequentialSearchFinds) {
  Write("WINUMS.DTA", Dos({
                          "\"07/15/00 16 35 30 03 46 44 \"",
                          "\"07/12/00 12 07 15 00 01 02 \"",  // the digits of 07/15/00, not the date
                          "\"x 07/08/00 held inside \"",      // a hand-made record with a date inside
                          "\"07/08/00 29 46 15 03 35 22 \"",
                          "\"\"",
                          "\"07/05/00\"",
                          "\"07/05/00 26 48 46 33 38 08 \"",
                          "\"07/01/00 07 43 40 49 28 08   \"",
                          "\"07/0E/00 01 02 03 04 05 06 \"",  // dates that malformed items make
                          "\"06/3/ 5/12/8 07/0E/ 1 \"",
                      }));
  // "15 00 01" occurs only among the numbers of the 07/12/00 record, and "07/05/00" must give the
  // record holding just the date, since it comes before the one with numbers.
  ExpectSameAsSequentialSearch({"07/15/00", "07/12/00", "07/08/00", "07/05/00", "07/01/00",
                                "",          // every record holds it: the first
                                "12/31/99",  // no record holds it: the last
                                "07/0E/",    // from a malformed date item
                                "07/0E/00", "06/3/ 5/", "3/ 5/12", "5/12/8", "07/15/", "07/01/", "07/0E/01", "7/15/00",
                                "15 00 01", "07/08/0", "00 29 46"});
}

TEST_F(WinningLookupTest, OnTheInstalledListFindsWhatTheSequentialSearchFinds) {
  dir_.Install({"WINNGNOS.TXT"});
  drawstat::ImportWinningNumbers();
  std::vector<std::string> dates;
  pc::InputFile file = m_.pc().files().OpenInput("WINUMS.DTA");
  while (!drawstat::AtEndOfFile(file)) dates.emplace_back(drawstat::WinningDate(drawstat::ReadItem(file)));
  file.Close();
  // Stops here on a wrong count, so a short import cannot pass by comparing fewer dates.
  ASSERT_EQ(dates.size(), 801u);
  dates.insert(dates.end(), {"", "01/04/95", "11/14/92"});
  ExpectSameAsSequentialSearch(dates);
}

TEST_F(WinningLookupTest, EmptyFileFindsNothing) {
  Write("WINUMS.DTA", "");
  // The scan's loop never runs here, so even the empty date, which any record would match, must
  // give no value.
  ExpectSameAsSequentialSearch({"", "07/15/00"});
  pc::InputFile file = m_.pc().files().OpenInput("WINUMS.DTA");
  EXPECT_FALSE(drawstat::WinningLookup(file).Find("07/15/00"));
}

}  // namespace
