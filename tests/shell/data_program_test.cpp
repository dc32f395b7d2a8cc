// The drawing data inside the whole program: start-up, the missing-file and
// general messages of the error trap, and the installed data.
#include <filesystem>

#include "data/frequency_totals.h"
#include "data/tally_cube.h"
#include "data/winning_import.h"
#include "data/winning_records.h"
#include "screens/data_load_screen.h"
#include "support/case_name.h"
#include "support/data_fixture.h"
#include "support/program_run.h"

namespace {

using data_testing::DataTest;
using testing_support::RunProgramOn;

constexpr const char* kMissingFiles = "All files for DRAWSTAT must be in the same directory";

class DataProgramTest : public DataTest {
 protected:
  void SetUp() override { dir_.Install(); }
  void Remove(const char* name) { std::filesystem::remove(dir_.path() / name); }
  void FirstChartRequest() {
    drawstat::LoadTallyCube();
    drawstat::ComputeFrequencyTotals(1);
  }
};

TEST_F(DataProgramTest, StartUpWithoutTheWinningListGivesTheMissingFilesMessage) {
  Remove("WINNGNOS.TXT");
  RunProgramOn(m_);
  EXPECT_EQ(m_.Text(10, 1, int(strlen(kMissingFiles))), kMissingFiles);
  EXPECT_FALSE(dir_.Exists("WINUMS.DTA"));
}

// DataTest already brings in gtest's Test, so only the parameter interface is added; TestWithParam
// would add a second Test base.
class DataLoadWithoutTest : public DataProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DataLoadWithoutTest, GivesTheMissingFilesMessage) {
  // Creates WINUMS.DTA, so that the file removed next is the only one missing; otherwise the other
  // two cases would lack it as well.
  drawstat::ImportWinningNumbers();
  Remove(GetParam());
  RunTrapped([&] { FirstChartRequest(); });
  EXPECT_EQ(m_.Text(10, 1, int(strlen(kMissingFiles))), kMissingFiles);
  EXPECT_FALSE(drawstat::TallyCubeReady());
}

// gtest allows only letters, digits and underscores in a case name, so the dots of the file names
// cannot stay.
INSTANTIATE_TEST_SUITE_P(Files, DataLoadWithoutTest, ::testing::Values("PRETEST.TXT", "WINUMS.DTA", "Drawstat.asp"),
                         [](const auto& p) { return testing_support::CaseName(p.param); });

TEST_F(DataProgramTest, EmptyWinningListGivesTheGeneralMessageAndKeepsTheLastGoodFile) {
  RunProgramOn(m_);
  const std::string good = Read("WINUMS.DTA");
  ASSERT_FALSE(good.empty());
  Write("WINNGNOS.TXT", "");
  // The program's state outlives a run within this process, so it is reset to let the second
  // start-up begin afresh.
  drawstat::ResetProgramState();
  RunProgramOn(m_);
  EXPECT_EQ(m_.Text(1, 1, 36), "This is DrawStat version 4.4 for DOS");
  EXPECT_EQ(Read("WINUMS.DTA"), good);
  EXPECT_FALSE(data_testing::TempFileLeft(dir_.path()));
}

TEST_F(DataProgramTest, InstalledDataGivesEveryDrawingItsRecordAndItsPreTests) {
  RunProgramOn(m_);
  drawstat::LoadWinningRecords();
  EXPECT_EQ(drawstat::WinningRecordCount, 801);
  EXPECT_EQ(drawstat::LastUpdateText, "Last UpDate of Data Files was 07/15/00");
  // The table counts from 0, so 800 is the last of the 801 records.
  EXPECT_EQ(drawstat::WinningRecordTable[800], "11/14/92 13 16 22 29 32 36 ");

  FirstChartRequest();
  int winning = 0;
  // Totals are indexed by the number itself, 1 to 50; six for each drawing add up to 4806.
  for (int n = 1; n <= 50; ++n) winning += drawstat::FrequencyTotals[size_t(n)];
  EXPECT_EQ(winning, 801 * 6);  // every block found the drawing of its date
  // Every pre-test item is one record of BALL_SET.DTA and six counted numbers.
  const std::string ballSets = Read("BALL_SET.DTA");
  const auto preTests = std::count(ballSets.begin(), ballSets.end(), '\n');
  int counted = 0;
  // Sums 3 x 9 x 6 x 6 x 50 = 48600 cells of the cube; a number lost or counted twice would throw
  // the sum off.
  for (int m = 1; m <= 3; ++m)
    for (int b = 1; b <= 9; ++b)
      for (int k = 1; k <= 6; ++k)
        for (int p = 1; p <= 6; ++p)
          for (int n = 1; n <= 50; ++n) counted += drawstat::TallyCount(m, b, k, p, n);
  // Keeps the next check from passing as 0 equals 0 when both the file and the cube are empty.
  EXPECT_GT(preTests, 801);
  EXPECT_EQ(counted, preTests * 6);
}

}  // namespace
