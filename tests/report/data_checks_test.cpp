// The checks of the data before the tests: small files with one fault
// each, the sample data, and the heading of PRETEST.TXT.
#include "report/figures/data_checks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "report/report_run.h"
#include "support/history_fixture.h"

namespace {

using drawstat::report::FindAscendingLists;
using drawstat::report::SimulatedNotice;
using history_fixture::Record;
using nlohmann::json;
using report_testing::Report;
using testing_support::TempDir;

TEST(SimulatedNoticeTest, TheHeadingsOwnWordsFromSimulatedOn) {
  const struct {
    const char* start;
    const char* notice;  // nullptr: none
  } cases[] = {
      {"LOTTO TEXAS\r\nSIMULATED: made by a generator;\r\n  not the lottery's.\r\n\r\nJULY 15, 2000\r\n",
       "SIMULATED: made by a generator; not the lottery's."},
      {"These pre-tests are simulated.\n\nSIMULATED later on is no heading\n", "These pre-tests are simulated."},
      {"LOTTO TEXAS 6 OF 50\r\n\r\nSIMULATED\r\n", nullptr},  // past the heading
      {"SATURDAY, JULY 15, 2000\r\nDRAWING MACHINE 2\r\n", nullptr},
      {"", nullptr},
      {"SIMULATED", "SIMULATED"},
      // No empty line before the first block: the heading ends at its date.
      {"SIMULATED: made up\r\nSATURDAY, JULY 15, 2000\r\nDRAWING MACHINE 2\r\nBALL SET: H\r\n", "SIMULATED: made up"},
      {"LOTTO\r\nSIMULATED: made up\r\n  by hand\r\nJULY 15, 2000\r\nDRAWING MACHINE 2\r\n",
       "SIMULATED: made up by hand"},
  };
  for (const auto& c : cases) {
    const auto notice = SimulatedNotice(c.start);
    EXPECT_EQ(notice.has_value(), c.notice != nullptr) << c.start;
    if (notice && c.notice) {
      EXPECT_EQ(*notice, c.notice);
    }
  }
  // Only the beginning of a file is read, however long its first line.
  EXPECT_FALSE(SimulatedNotice(std::string(4000, 'x') + " SIMULATED"));
}

TEST(AscendingListsTest, RunsOfTwoOrMoreAndSingleOnes) {
  // Newest first, as in WINNGNOS.TXT. Indexes 0 and 2 to 4 ascend; index 1 starts with 9 and index
  // 5 has 3 before 2, so each breaks a run.
  const std::vector<std::string> records{
      Record("07/15/00", {1, 2, 3, 4, 5, 6}),                                          // alone
      Record("07/12/00", {9, 2, 3, 4, 5, 6}), Record("07/08/00", {1, 2, 3, 4, 5, 7}),  // a run of three
      Record("07/05/00", {1, 2, 3, 4, 5, 8}), Record("07/01/00", {1, 2, 3, 4, 5, 9}),
      Record("06/28/00", {1, 3, 2, 4, 5, 6})};
  const auto found = FindAscendingLists(records);
  // A run is given by its first and last index, both included: {2, 4} is three records. A lone
  // ascending list goes to single instead and never to both.
  EXPECT_EQ(found.runs, (std::vector<std::pair<size_t, size_t>>{{2, 4}}));
  EXPECT_EQ(found.single, std::vector<size_t>{0});
}

// ------------------------------------------------------------ small files

// One block of PRETEST.TXT.
std::string Block(const std::string& date, int machine, char ballSet, const std::vector<std::string>& preTests) {
  // Lines end in CR LF. An empty preTests gives a block that names only the machine and the ball
  // set of its date.
  std::string text = date + "\r\nDRAWING MACHINE " + std::to_string(machine) + "\r\nBALL SET: " + ballSet + "\r\n";
  // There are six names, so a block can hold at most six pre-tests; a seventh would read past the
  // end of the array.
  static const char* kPlaces[] = {"FIRST", "SECOND", "THIRD", "FOURTH", "FIFTH", "SIXTH"};
  for (size_t i = 0; i < preTests.size(); ++i) text += std::string(kPlaces[i]) + " PRE-TEST: " + preTests[i] + "\r\n";
  // The blank line ends the block, so that blocks can be joined with +.
  return text + "\r\n";
}

// The records that the small tests rely on: dates in a block must match one of these two to be
// counted. No number is in both lists, so a count of 49 can only come from 07/12/00.
const std::string kWinning = "LOTTO TEXAS\r\n07/15/00  16-35-30-3-46-44\r\n07/12/00  49-50-33-20-19-41\r\n";

// Runs the report on kWinning and the given pre-tests, and returns its JSON. The two files are
// written after Install, which brings the sample data along; in the other order the sample's lists
// could replace them.
json Counts(const std::string& pretest, const std::string& selection) {
  TempDir dir;
  dir.Install();
  dir.Write("WINNGNOS.TXT", kWinning);
  dir.Write("PRETEST.TXT", pretest);
  const auto run = Report(dir, "--format=json counts " + selection);
  // ASSERT_EQ cannot be used in a function that returns a value. After a failed run the parse
  // below throws on text that is no JSON, which also fails the test.
  EXPECT_EQ(run.status, 0) << run.err;
  return json::parse(run.out);
}

// The pointer leads into the report passed in, so callers keep that JSON in a variable of their
// own. It is null if no note has the kind. As the report is const, "notes" must be present in it.
const json* NoteOf(const json& report, const std::string& kind) {
  for (const json& note : report["notes"])
    if (note["kind"] == kind) return &note;
  return nullptr;
}

TEST(DataNotesTest, ADateInNoRecordIsLeftOutNotCountedAsAnotherDrawing) {
  const json r =
      Counts(Block("JULY 15, 2000", 1, 'A', {"1-2-3-4-5-6"}) + Block("JULY 19, 2000", 1, 'A', {"7-8-9-10-11-12"}),
             "3");            // all numbers, winning and test drawings
  EXPECT_EQ(r["total"], 12);  // the drawing and pre-test of 07/15/00 only
  ASSERT_TRUE(NoteOf(r, "date_in_no_record"));
  EXPECT_EQ((*NoteOf(r, "date_in_no_record"))["examples"], json::array({"07/19/00"}));
  // The program's chart counts the last record (07/12/00) for 07/19/00.
  ASSERT_FALSE(r["screen"].is_null());
  EXPECT_EQ(r["screen"]["counts"]["49"], 1);  // 49 of 07/12/00
  EXPECT_EQ(r["counts"]["49"], 0);
}

TEST(DataNotesTest, ARecordIsCountedOnceHoweverManyBlocksNameIt) {
  // Two blocks for one date, with different machines and ball sets, both lead to the record of
  // 07/15/00. The note's count is the one repetition, not the two blocks.
  const json r = Counts(Block("JULY 15, 2000", 1, 'A', {}) + Block("JULY 15, 2000", 2, 'B', {}), "1");
  EXPECT_EQ(r["drawings"], 1);
  ASSERT_TRUE(NoteOf(r, "record_counted_again"));
  EXPECT_EQ((*NoteOf(r, "record_counted_again"))["count"], 1);
}

TEST(DataNotesTest, PreTestsWithoutSixDifferentNumbersAreLeftOut) {
  const json r = Counts(Block("JULY 15, 2000", 1, 'A', {"1-1-3-4-5-6", "1-2-3-4-5-51", "1-2-3-4-5-6"}), "2");
  EXPECT_EQ(r["drawings"], 1);  // the third pre-test only
  ASSERT_TRUE(NoteOf(r, "repeated_numbers"));
  ASSERT_TRUE(NoteOf(r, "fewer_than_six_numbers"));
  EXPECT_EQ((*NoteOf(r, "repeated_numbers"))["examples"], json::array({"07/15/00 first pre-test: 1-1-3-4-5-6"}));
  EXPECT_EQ((*NoteOf(r, "fewer_than_six_numbers"))["examples"], json::array({"07/15/00 second pre-test: 1-2-3-4-5"}));
  EXPECT_EQ(r["no_test"],
            "one drawing: in every fair history 6 numbers are counted once and the rest not at all, so the "
            "statistic is the same in all of them and no p-value can say anything");
  EXPECT_TRUE(r["p_value"].is_null());
}

TEST(DataNotesTest, AWinningDrawingThatNoBlockNamesIsNamed) {
  TempDir dir;
  dir.Install();
  // 07/19/00 added to the winning list only: the program's charts never count it.
  dir.Write("WINNGNOS.TXT",
            "LOTTO TEXAS\r\n07/19/00  1-2-3-4-5-6\r\n07/15/00  16-35-30-3-46-44\r\n"
            "07/12/00  49-50-33-20-19-41\r\n");
  dir.Write("PRETEST.TXT", Block("JULY 15, 2000", 1, 'A', {}) + Block("JULY 12, 2000", 2, 'B', {}));
  const auto run = Report(dir, "--format=json counts 1");
  ASSERT_EQ(run.status, 0) << run.err;
  const json r = json::parse(run.out);
  EXPECT_EQ(r["drawings"], 2);
  const json* note = NoteOf(r, "no_pretest_block");
  ASSERT_TRUE(note);
  EXPECT_EQ((*note)["count"], 1);
  EXPECT_EQ((*note)["examples"], json::array({"07/19/00"}));
  EXPECT_NE(
      Report(dir, "counts 1").out.find("1 winning drawing of WINNGNOS.TXT has no block in PRETEST.TXT (07/19/00)"),
      std::string::npos);
  // Where only pre-tests count, it is no concern.
  EXPECT_FALSE(NoteOf(json::parse(Report(dir, "--format=json counts 2").out), "no_pretest_block"));
}

TEST(DataNotesTest, NoNoteWhereNothingIsWrong) {
  // Both dates have records and all lists are whole: two drawings and one pre-test, 3 * 6 = 18
  // balls.
  const json r = Counts(Block("JULY 15, 2000", 1, 'A', {"1-2-3-4-5-6"}) + Block("JULY 12, 2000", 2, 'B', {}), "3");
  EXPECT_EQ(r["notes"], json::array());
  EXPECT_TRUE(r["screen"].is_null());
  EXPECT_EQ(r["total"], 18);
}

// ------------------------------------------------------------ the sample data

json SampleJson(const std::string& args) {
  // Unlike Counts, nothing is written over the installed files, so the report sees the sample data
  // as it stands.
  TempDir dir;
  dir.Install();
  const auto run = Report(dir, "--format=json " + args);
  EXPECT_EQ(run.status, 0) << run.err;
  return json::parse(run.out);
}

// Where a list is in ascending order, its first ball is just its smallest number, so a long run of
// such lists would distort counts by position. Counts of all six balls do not depend on the order.
TEST(SampleDataTest, TheAscendingListsAreNamedAndLeftOutOfBallPositionsOnly) {
  const json first = SampleJson("counts 4");  // first balls of the winning drawings
  const json* run = NoteOf(first, "not_in_drawn_order");
  const json* alone = NoteOf(first, "ascending_by_chance");
  // Both notes are read through these pointers below, so the test has to stop here if either is
  // missing.
  ASSERT_TRUE(run && alone);
  EXPECT_EQ((*run)["examples"], json::array({"11/14/92 to 10/20/93, 98 lists"}));
  EXPECT_EQ((*alone)["examples"], json::array({"09/11/99", "05/13/95", "10/27/93"}));
  // The run has 98 lists and three stand alone. Only the run is left out, so 801 - 98 = 703
  // drawings stay, the three among them.
  EXPECT_EQ(int((*run)["count"]) + int((*alone)["count"]), 101);
  EXPECT_EQ(first["drawings"], 801 - 98);

  const json whole = SampleJson("counts 1");  // all six balls of the winning drawings
  EXPECT_EQ(whole["drawings"], 801);
  EXPECT_EQ(whole["notes"], json::array());
}

// Selection 4 without the ascending lists against a second count of its
// own, from the list itself, with chi-square's tail in closed form.
TEST(SampleDataTest, FirstBallsWithoutTheAscendingListsAgainstASecondCount) {
  if (!report_testing::HavePython()) GTEST_SKIP() << "python3 is not installed";
  TempDir dir;
  dir.Install();
  const auto run = Report(dir, "--format=json counts 4");
  ASSERT_EQ(run.status, 0) << run.err;
  const json r = json::parse(run.out);
  // The script prints three values: the drawings, the statistic and the p-value.
  const auto second =
      testing_support::RunIn(dir, "python3 '" DRAWSTAT_SOURCE_DIR "/tests/report/first_balls_recount.py' WINNGNOS.TXT");
  ASSERT_EQ(second.status, 0) << second.err;
  std::istringstream in(second.out);
  int64_t drawings = 0;
  double statistic = 0, p = 0;
  // Stops the test if a value is missing, as the zeros set above would otherwise be compared.
  ASSERT_TRUE(in >> drawings >> statistic >> p) << second.out;
  EXPECT_EQ(r["drawings"], drawings);
  EXPECT_NEAR(double(r["chi_square"]["statistic"]), statistic, 1e-9);
  // A simulated p-value could not agree with the closed form to 1e-9, so the source of the value
  // is checked first.
  EXPECT_EQ(r["p_value_from"], "chi_square");
  EXPECT_NEAR(double(r["p_value"]), p, 1e-9);
  // A fixed value besides, so that the report and the script cannot drift together unnoticed.
  EXPECT_NEAR(p, 0.55, 0.005);
}

TEST(SampleDataTest, MatchesCompareNumbersAndLeaveOutTheTestNumbersOwnDrawing) {
  const json leading = SampleJson("matches 05-10-15-20-25-30"), plain = SampleJson("matches 5-10-15-20-25-30");
  for (const char* field : {"drawings", "shared"}) EXPECT_EQ(leading[field], plain[field]);
  EXPECT_EQ(leading["drawings"], 801);
  EXPECT_GT(leading["screen_differs"]["count"], 0);  // the screen's "05" is not "5"
  EXPECT_EQ(plain["screen_differs"]["count"], 0);

  const json newest = SampleJson("matches 16-35-30-3-46-44");  // the drawing of 07/15/00
  EXPECT_EQ(newest["own_drawing"], "07/15/00");
  EXPECT_EQ(newest["drawings"], 800);
  EXPECT_EQ(newest["shared"]["6"]["observed"], 0);
  TempDir dir;
  dir.Install();
  EXPECT_NE(Report(dir, "matches 16-35-30-3-46-44").out.find("It is the drawing of 07/15/00"), std::string::npos);
}

// A selection needs the note if it counts pre-tests or if it takes the machine or ball set of a
// drawing from PRETEST.TXT. Only a selection that needs neither goes without.
TEST(SampleDataTest, TheSimulatedPreTestsAreNamedWhereverPreTestsCount) {
  const struct {
    const char* args;
    bool named;
  } cases[] = {
      {"counts 1", false},  // winning drawings of every machine and ball set
      {"counts 2", true},   // the pre-tests
      {"counts 33", true},  // machine 3's winning drawings: machines come from PRETEST.TXT
      {"compare machines --kind=winning", true},
      {"compare ball-sets", true},
  };
  for (const auto& c : cases) {
    const json r = SampleJson(c.args);
    const json* note = NoteOf(r, "simulated_pretests");
    EXPECT_EQ(note != nullptr, c.named) << c.args;
    if (note) {
      // rfind from position 0 can match only at the very start, so a result of 0 means that the
      // example begins with these words.
      EXPECT_EQ((*note)["examples"][0].get<std::string>().rfind("SIMULATED: these are not", 0), 0u);
    }
  }
}

}  // namespace

// ------------------------------------------------------------ text quoted from the files

TEST(QuotedTextTest, EscapeSequencesInTheHeadingReachNoTerminal) {
  TempDir dir;
  dir.Install();
  dir.Write("PRETEST.TXT",
            "LOTTO TEXAS\r\nSIMULATED \x1b]0;owned\x07\x1b[2J\x1b[31m pre-tests \xc2\x9b"
            "0m\r\n\r\n" +
                Block("JULY 15, 2000", 2, 'C', {"1-2-3-4-5-6"}) + Block("JULY 12, 2000", 2, 'C', {"7-8-9-10-11-12"}));
  dir.Write("WINNGNOS.TXT", kWinning);
  for (const char* args : {"counts 77", "--format=csv --what=notes counts 77", "--what=notes counts 77",
                           "--format=json counts 77", "--format=svg counts 77", "compare machines"}) {
    const auto run = Report(dir, args);
    ASSERT_EQ(run.status, 0) << args << ": " << run.err;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << args;
    EXPECT_EQ(run.out.find('\x07'), std::string::npos) << args;
    EXPECT_EQ(run.out.find("\xc2\x9b"), std::string::npos) << args;
    EXPECT_EQ(run.out.find('\x9b'), std::string::npos) << args;
    if (!std::string_view(args).starts_with("--format=json")) {
      EXPECT_NE(run.out.find("SIMULATED ?]0;owned"), std::string::npos) << args;
    }
  }
  // JSON keeps the heading's own characters, escaped.
  EXPECT_EQ((*NoteOf(json::parse(Report(dir, "--format=json counts 77").out), "simulated_pretests"))["examples"][0]
                .get<std::string>()
                .substr(0, 12),
            "SIMULATED \x1b]");
}
