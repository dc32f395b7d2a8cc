#include "data/tally_cube.h"

#include <array>
#include <filesystem>
#include <map>
#include <sstream>

#include "data/data_files.h"
#include "data/winning_lookup.h"
#include "support/data_fixture.h"

namespace {

using data_testing::DataTest;
using data_testing::Dos;

// Every non-zero count, keyed by machine, ball set, kind, position, number.
using Cells = std::map<std::array<int, 5>, int>;

// Reads all 56,700 cells of the shared cube through TallyCount and keeps those that are not zero.
// Comparing the whole map with the expected one finds a count in a wrong cell as well as a missing
// one.
Cells CountedCells() {
  Cells cells;
  for (int m = 1; m <= 3; ++m)
    for (int b = 1; b <= 9; ++b)
      for (int k = 0; k <= 6; ++k)
        for (int p = 1; p <= 6; ++p)
          for (int n = 1; n <= 50; ++n)
            if (int c = drawstat::TallyCount(m, b, k, p, n)) cells[{m, b, k, p, n}] = c;
  return cells;
}

// One counted drawing: its numbers at positions 1, 2, 3 ...
struct Drawing {
  // Kind 0 is the winning drawing, and kinds 1 to 6 are the first to the sixth pre-test.
  int machine, ballSet, kind;
  std::vector<int> numbers;
};

// Position is the index plus one, so kJuly15 under {2, 3, 0} puts 1 into cell {2, 3, 0, 1, 16}.
// Counts are added up, and a drawing listed twice is expected to count twice.
Cells CellsOf(const std::vector<Drawing>& drawings) {
  Cells cells;
  for (const Drawing& d : drawings)
    for (size_t i = 0; i < d.numbers.size(); ++i) ++cells[{d.machine, d.ballSet, d.kind, int(i) + 1, d.numbers[i]}];
  return cells;
}

// Newest drawing first. The order matters: before a date item the first record is counted, and for
// a date in no record the last one is.
const std::string kTwoRecords = Dos({"\"07/15/00 16 35 30 03 46 44 \"", "\"07/12/00 49 50 33 20 19 41 \""});
const std::vector<int> kJuly15 = {16, 35, 30, 3, 46, 44};
const std::vector<int> kJuly12 = {49, 50, 33, 20, 19, 41};

struct CountCase {
  const char* name;
  std::string winums;
  std::string pretest;
  std::vector<Drawing> counted;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

// DataTest is already a test fixture, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TallyCountTest : public DataTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(TallyCountTest, CountsEachDrawingUnderItsMachineBallSetKindAndPosition) {
  Write("Drawstat.asp", "");
  Write("WINUMS.DTA", GetParam().winums);
  Write("PRETEST.TXT", GetParam().pretest);
  drawstat::BuildTallyCube();
  ASSERT_TRUE(drawstat::TallyCubeReady());
  EXPECT_EQ(CountedCells(), CellsOf(GetParam().counted));

  // The counting alone, on the same records given from memory, writes nothing.
  std::filesystem::remove(dir_.path() / "BALL_SET.DTA");
  const std::string winums = Read("WINUMS.DTA");
  pc::InputFile file = pc::InputFile::OverBytes(winums, "WINUMS.DTA");
  std::vector<std::string> records;
  while (!file.AtEnd()) records.push_back(drawstat::ReadItem(file));
  // With WINUMS.DTA gone, the second count can get the winning numbers from the given records
  // alone. PRETEST.TXT stays, as it is still needed.
  std::filesystem::remove(dir_.path() / "WINUMS.DTA");
  const auto counted = drawstat::CountTallyCube(drawstat::WinningLookup(records));
  EXPECT_EQ(counted->counts, drawstat::TallyCubeInUse()->counts);
  EXPECT_FALSE(dir_.Exists("BALL_SET.DTA"));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TallyCountTest,
    ::testing::Values(
        CountCase{"WellFormedBlocksInAnyCase",
                  kTwoRecords,
                  Dos({"Saturday, July 15, 2000", "Drawing Machine 2", "ball set: c",
                       "First Pre-Test: 3-15-22-31-40-48", "SECOND PRE-TEST: 1 2 3", "WEDNESDAY, JULY 12, 2000",
                       "DRAWING MACHINE 3", "BALL SET: I", "SIXTH PRE-TEST 7-8"}),  // no ":" still counts
                  {{2, 3, 0, kJuly15},
                   {2, 3, 1, {3, 15, 22, 31, 40, 48}},
                   {2, 3, 2, {1, 2, 3}},
                   {3, 9, 0, kJuly12},
                   {3, 9, 6, {7, 8}}}},
        CountCase{
            "PreTestsBeforeTheFirstDateAreNotCounted",
            kTwoRecords,
            Dos({"FIRST PRE-TEST: 1-2-3", "JULY 12, 2000", "DRAWING MACHINE 1", "BALL SET: A", "FIRST PRE-TEST: 4"}),
            {{1, 1, 0, kJuly12}, {1, 1, 1, {4}}}},
        CountCase{"BallSetBeforeAnyDateCountsTheNewestDrawing",
                  kTwoRecords,
                  Dos({"DRAWING MACHINE 1", "BALL SET: B"}),
                  {{1, 2, 0, kJuly15}}},
        CountCase{"SecondBallSetCountsTheWinningDrawingAgain",
                  kTwoRecords,
                  Dos({"JULY 12, 2000", "DRAWING MACHINE 2", "BALL SET: C", "BALL SET: D"}),
                  {{2, 3, 0, kJuly12}, {2, 4, 0, kJuly12}}},
        CountCase{"MachineWithoutDigitKeepsTheMachine",
                  kTwoRecords,
                  Dos({"JULY 15, 2000", "DRAWING MACHINE 3", "BALL SET: A", "JULY 12, 2000", "DRAWING MACHINE X",
                       "BALL SET: B"}),
                  {{3, 1, 0, kJuly15}, {3, 2, 0, kJuly12}}},
        CountCase{"BadSetLetterGivesEFirstThenKeepsTheSet",
                  kTwoRecords,
                  Dos({"JULY 15, 2000", "BALL SET: Z", "JULY 12, 2000", "BALL SET: C", "JULY 15, 2000", "BALL SET: 9"}),
                  {{1, 5, 0, kJuly15}, {1, 3, 0, kJuly12}, {1, 3, 0, kJuly15}}},
        CountCase{"DayBelowTenAndYearFromTheNextItem",
                  Dos({"\"07/05/00 1 2 \"", "\"07/15/00 3 \""}),
                  Dos({"WEDNESDAY, JULY 5, 2000", "DRAWING MACHINE 1", "BALL SET: A"}),
                  {{1, 1, 0, {1, 2}}}},
        CountCase{"DateNoRecordHoldsCountsTheLastRecord",
                  kTwoRecords,
                  Dos({"JANUARY 4, 1995", "BALL SET: A"}),
                  {{1, 1, 0, kJuly12}}},
        CountCase{
            "WithNoRecordsTheBallSetItemStandsIn", "", Dos({"JULY 15, 2000", "BALL SET: 12 A"}), {{1, 1, 0, {12}}}},
        CountCase{"RecordWithoutNumbersCountsNothing",
                  Dos({"\"07/15/00\"", "\"07/12/00 \""}),
                  Dos({"JULY 15, 2000", "BALL SET: A", "JULY 12, 2000", "BALL SET: B", "FIRST PRE-TEST: 4-5"}),
                  {{1, 2, 1, {4, 5}}}},
        CountCase{"EmptyPreTestListCountsNothing", kTwoRecords, "", {}},
        CountCase{"BlankLinesAloneCountNothing", kTwoRecords, Dos({"", "   ", ""}), {}}),
    [](const auto& p) { return std::string(p.param.name); });

// A fault of the data ends the load; its words name the file and the line
// of the drawing at fault.
struct FailureCase {
  const char* name;
  std::string pretest;
  int kind;
  std::string says;
  // The default lets a case leave out the winning drawings; one case gives its own to put the
  // fault there.
  std::string winums = kTwoRecords;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class TallyFailureTest : public DataTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TallyFailureTest, StopsTheLoadAndLeavesNoCube) {
  Write("Drawstat.asp", "");
  Write("WINUMS.DTA", GetParam().winums);
  Write("PRETEST.TXT", GetParam().pretest);
  std::string said;
  try {
    drawstat::BuildTallyCube();
  } catch (const pc::Failure& failure) {
    EXPECT_EQ(failure.kind(), GetParam().kind);
    said = failure.what();
  }
  // Compares the start of the message, so a case may leave off its ending. If the load did not
  // fail, the text is empty and differs from what the case expects.
  EXPECT_EQ(said.substr(0, GetParam().says.size()), GetParam().says);
  EXPECT_FALSE(drawstat::TallyCubeReady());
}

std::string ManyPreTests(int count) {
  std::string text = Dos({"JULY 15, 2000", "BALL SET: A"});
  for (int i = 0; i < count; ++i) text += "FIRST PRE-TEST: 5\r\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TallyFailureTest,
    ::testing::Values(
        FailureCase{"SeventhNumber", Dos({"JULY 15, 2000", "BALL SET: A", "FIRST PRE-TEST: 1-2-3-4-5-6-7"}),
                    pc::kSubscriptOutOfRange, "PRETEST.TXT, line 3: a pre-test of more than six numbers"},
        FailureCase{"PreTestBeforeAnyBallSet", Dos({"JULY 15, 2000", "FIRST PRE-TEST: 1-2-3-4-5-6"}),
                    pc::kSubscriptOutOfRange, "PRETEST.TXT, line 2: a pre-test before the first ball set"},
        FailureCase{"DateAsTheLastItem", "\r\nJULY 15", pc::kInputPastEnd,
                    "PRETEST.TXT, line 2: the file ends after a date"},
        FailureCase{"WinningDrawingOfSevenNumbers", Dos({"JULY 12, 2000", "BALL SET: A"}), pc::kSubscriptOutOfRange,
                    "WINUMS.DTA, line 2: the drawing of 07/12/00 has more than six numbers",
                    Dos({"\"07/15/00 16 35 30 03 46 44 \"", "\"07/12/00 1 2 3 4 5 6 7 \""})},
        FailureCase{"NoBlockInTheFile", Dos({"PRE-TEST DRAWINGS", "garbage", "JULY 15, 2000"}), pc::kInputPastEnd,
                    "PRETEST.TXT holds no block of pre-test drawings"},
        FailureCase{"CountPastItsRange", ManyPreTests(32768), pc::kOverflow,
                    "PRETEST.TXT, line 32770: number 5 counted more than 32767 times"}),
    [](const auto& p) { return std::string(p.param.name); });

// BALL_SET.DTA is written whole when the count fails (its pass reads every
// item), and left as it was when an item cannot be read at all or the file
// is refused whole.
using TallyFaultTest = DataTest;

TEST_F(TallyFaultTest, BallSetFileAfterAFaultOfTheCountOrOfTheReading) {
  Write("Drawstat.asp", "");
  Write("WINUMS.DTA", kTwoRecords);
  const std::string tooLong(pc::InputFile::kLongestText + 1, '1');
  const struct {
    std::string pretest, ballSetFile;
  } cases[] = {
      {Dos({"JULY 15, 2000", "FIRST PRE-TEST: 1-2", "BALL SET: A", "SECOND PRE-TEST: 3"}),
       Dos({"\"   1 2\"", "\"A   3\""})},
      {Dos({"JULY 15", tooLong, "BALL SET: A", "FIRST PRE-TEST: 3"}), "before"},
      {Dos({"BALL SET: A", "FIRST PRE-TEST: 3", tooLong}), "before"},
      {Dos({"no pre-tests here"}), "before"},
  };
  for (const auto& c : cases) {
    Write("PRETEST.TXT", c.pretest);
    Write("BALL_SET.DTA", "before");
    EXPECT_THROW(drawstat::BuildTallyCube(), pc::Failure);
    EXPECT_EQ(Read("BALL_SET.DTA"), c.ballSetFile);
  }
}

TEST(TallyCube, ACountPastItsRangeIsAnOverflowNotAWrap) {
  drawstat::TallyCube cube;
  cube.Set(3, 9, 6, 6, 50, INT16_MAX);
  EXPECT_THROW(cube.Add(3, 9, 6, 6, 50), pc::Failure);
  // The refused Add must leave the cell at its limit, neither wrapped to a negative count nor
  // changed in another way.
  EXPECT_EQ(cube.Count(3, 9, 6, 6, 50), INT16_MAX);
  EXPECT_THROW(cube.Add(1, 0, 0, 1, 1), pc::Failure);  // no ball set
}

// A host that presses F1 at its second idle call, early in the load, so that the help key
// abandons it while the counts are being made.
class HelpDuringCount : public pc::Host {
 public:
  void GatherKeys(pc::Keyboard&, bool block) override {
    // A blocking call means the program waits for a key that will not come. Ending it with status
    // 3 makes the test fail instead of hang.
    if (block) throw pc::ProgramEnd{3};
  }
  void Idle(pc::Keyboard& keyboard) override {
    // Once the key is pressed the idle calls are no longer counted, so F1 comes exactly once per
    // host and the second load runs through undisturbed.
    if (!pressed && ++idles == 2) {
      pressed = true;
      keyboard.Push(pc::keys::kF1);
    }
  }
  void Sound(const std::vector<pc::Tone>&) override {}
  void Pause(pc::Keyboard&, std::chrono::steady_clock::time_point) override {}
  bool pressed = false;

 private:
  int idles = 0;
};

TEST(TallyCubeLoad, AbandonedByTheHelpKeyIsBuiltAgainInFull) {
  // The PC is built here by hand because it needs its own host, so the state shared across the
  // program is cleared first; a cube left from another test would spoil the checks.
  drawstat::ResetProgramState();
  testing_support::TempDir dir;
  std::string pretest;
  // 5000 blocks of four lines keep the load busy long enough to reach the second idle call. With a
  // much shorter list it could finish before F1 is pressed.
  for (int i = 0; i < 5000; ++i)
    pretest += Dos({"JULY 15, 2000", "DRAWING MACHINE 1", "BALL SET: A", "FIRST PRE-TEST: 7"});
  dir.Write("PRETEST.TXT", pretest);
  dir.Write("WINUMS.DTA", kTwoRecords);
  dir.Write("Drawstat.asp", "");
  HelpDuringCount host;
  pc::PcOptions options;
  options.directory = dir.path();
  pc::Pc pc(host, options);
  pc::MachineScope scope(pc);

  // The key has to be armed for F1 to break off the load with HelpKeyPressed.
  pc.keyboard().ArmHelp();
  EXPECT_THROW(drawstat::BuildTallyCube(), pc::HelpKeyPressed);
  EXPECT_TRUE(host.pressed);
  EXPECT_FALSE(drawstat::TallyCubeReady());
  EXPECT_FALSE(dir.Exists("BALL_SET.DTA"));  // nor a part-written file
  // With no cube ready, a count reads as 0 and not as a part of the abandoned sum.
  EXPECT_EQ(drawstat::TallyCount(1, 1, 0, 1, 16), 0);

  pc.keyboard().ArmHelp();  // the next main-menu pass arms it again
  drawstat::BuildTallyCube();
  ASSERT_TRUE(drawstat::TallyCubeReady());
  // Each block counts the winning drawing and its pre-test once, so 16, the first ball of July 15,
  // and 7, the pre-test's number, both reach 5000. Counts kept from the abandoned load would make
  // them larger.
  EXPECT_EQ(drawstat::TallyCount(1, 1, 0, 1, 16), 5000);
  EXPECT_EQ(drawstat::TallyCount(1, 1, 1, 1, 7), 5000);
}

// What the observer of the count sees: each drawing once, as counted.
class CountObserverTest : public DataTest {};

TEST_F(CountObserverTest, EachDrawingOnceWithItsDateRecordAndNumbers) {
  Write("PRETEST.TXT",
        Dos({"SATURDAY, JULY 15, 2000", "DRAWING MACHINE 2", "BALL SET: C", "FIRST PRE-TEST: 3-3-22",
             "WEDNESDAY, JULY 19, 2000", "DRAWING MACHINE 1", "BALL SET: A", "SECOND PRE-TEST: 1-2-3-4-5-51"}));
  const std::vector<std::string> records{"07/15/00 16 35 30 03 46 44 ", "07/12/00 49 50 33 20 19 41 "};
  // Holds copies of what the observer is given, with the date as a string of its own, so that the
  // list can be compared after the count has ended.
  struct Seen {
    int machine, ballSet, kind;
    std::string date;
    bool dateInRecords;
    std::optional<size_t> record;
    std::vector<int> numbers;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  const auto cube = drawstat::CountTallyCube(
      drawstat::WinningLookup(records), drawstat::StepOnly, [&](const drawstat::CountedDrawing& d) {
        std::vector<int> numbers;
        for (const auto& b : d.balls) numbers.push_back(b.number);
        seen.push_back({d.machine, d.ballSet, d.kind, std::string(d.date), d.dateInRecords, d.record, numbers});
      });
  // 07/19/00 is in no record: the count falls back on the last one, and says so.
  const std::vector<Seen> expected{{2, 3, 0, "07/15/00", true, 0, kJuly15},
                                   {2, 3, 1, "07/15/00", true, std::nullopt, {3, 3, 22}},
                                   {1, 1, 0, "07/19/00", false, 1, kJuly12},
                                   {1, 1, 2, "07/19/00", false, std::nullopt, {1, 2, 3, 4, 5}}};
  EXPECT_EQ(seen, expected);
  // The second ball of 3-3-22 is counted at position 2, separately from the equal number at
  // position 1.
  EXPECT_EQ(cube->Count(2, 3, 1, 2, 3), 1);  // the observer changes nothing in the count
}

}  // namespace
