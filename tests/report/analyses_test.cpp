// The report's figures from small cubes and histories.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "report/figures/command_figures.h"
#include "report/writers/words.h"
#include "report/writers/write.h"
#include "support/history_fixture.h"

namespace {

using namespace drawstat::report;
using history_fixture::Record;

// Checks the selection table, the counts, the comparison of groups, the overdue ages and the
// matching of a test number against figures small enough to work out by hand. Tests of counts fill
// a TallyCube and pass it to CountSelection or CompareGroups; tests of past drawings pass record
// texts, newest first, to OverdueAges or MatchTestNumber. Test results are optional in the
// reports, so the tests first establish whether a chi-square or a simulation is there before they
// read its figures.
TEST(SelectionsTest, EveryCodeWithTheCaptionsOfTheMenus) {
  const std::vector<Selection>& all = Selections();
  ASSERT_EQ(all.size(), 124u);
  size_t captions = 0;
  for (const Selection& s : all) {
    captions += s.captions.size();
    // The ranges hold 9 + 3 + 3 + 69 = 84 codes. The other 40 are valid selections too, but must
    // have no caption.
    const bool offered =
        s.code <= 9 || (s.code >= 20 && s.code <= 22) || (s.code >= 33 && s.code <= 35) || s.code >= 56;
    EXPECT_EQ(!s.captions.empty(), offered) << s.code;
  }
  // More than the 84 offered codes, because some are reached from two menus and carry a caption
  // for each, as code 77 does below.
  EXPECT_EQ(captions, 111u);  // the leaves of the tree
  // Codes start at 1 and the list at 0, so code 77 is at index 76.
  EXPECT_EQ(all[76].captions, (std::vector<std::string>{"BALL SET C - MACHINE TWO", "MACHINE TWO - BALL SET C"}));
  EXPECT_EQ(all[3].perDrawing, 1);
  EXPECT_EQ(all[2].perDrawing, 6);
  EXPECT_EQ(DescribeRow(all[76].row), "machine 2, ball set C, winning and test drawings, balls 1-6");
  EXPECT_EQ(DescribeRow(all[0].row), "machines 1-3, ball sets A-I, winning drawings, balls 1-6");
  EXPECT_EQ(DescribeRow(all[121].row), "machine 1, ball sets A-I, winning drawings, first ball only");
}

TEST(SelectionsTest, FoundByCodeOrByCaption) {
  // A code is read as decimal, so "010" is 10 and not octal 8. A code with two captions gives its
  // first when found by number, but the matching one when found by caption. Small letters match,
  // and the caption comes back as the menu spells it.
  const struct {
    const char* text;
    int code;  // 0: none
    const char* caption;
  } cases[] = {
      {"77", 77, "BALL SET C - MACHINE TWO"},
      {" 1 ", 1, "ALL WINNING NUMBERS."},
      {"010", 10, ""},  // offered by no menu: no caption
      {"MACHINE TWO - BALL SET C", 77, "MACHINE TWO - BALL SET C"},
      {"machine three - winning numbers.", 33, "MACHINE THREE - WINNING NUMBERS."},
      {"MACHINE THREE - WINNING NUMBERS", 0, ""},  // the menu's caption has its full stop
      {"0", 0, ""},
      {"125", 0, ""},
      {"1234", 0, ""},
      {"77x", 0, ""},
      {"", 0, ""},
      {"PREVIOUS MEMU", 0, ""},  // a menu item, but no selection
  };
  for (const auto& c : cases) {
    const auto found = FindSelection(c.text);
    // No result counts as code 0, so one comparison covers rows that must be found and rows that
    // must not.
    EXPECT_EQ(found ? found->code : 0, c.code) << c.text;
    if (found) {
      EXPECT_EQ(found->caption, c.caption) << c.text;
    }
  }
}

// A cube with winning drawings on machine 1, ball set A: `drawings` of
// them, number n counted `counts[n]` times at ball position 1.
std::unique_ptr<drawstat::TallyCube> CubeOf(const std::array<int, 51>& counts) {
  auto cube = std::make_unique<drawstat::TallyCube>();
  // Index 0 of counts is not used. Each count is narrowed to 16 bits, so a caller must keep it
  // within int16_t.
  for (int n = 1; n <= 50; ++n) cube->Set(1, 1, 0, 1, n, int16_t(counts[size_t(n)]));
  return cube;
}

TEST(CountSelectionTest, NamesTheNumbersTheChartShowsAsZero) {
  std::array<int, 51> counts{};
  counts.fill(20);
  counts[2] = counts[40] = 0;
  counts[5] = 45;
  const auto cube = CubeOf(counts);
  const CountsReport r = CountSelection(*cube, *FindSelection("4"));  // first balls of winning drawings
  // Numbers 2 and 40 have nothing, the other 48 have 20 each, and number 5 has 25 more: 960 + 25 =
  // 985.
  EXPECT_EQ(r.total, 48 * 20 + 45 - 20);
  EXPECT_EQ(r.perDrawing, 1);
  EXPECT_EQ(r.drawings, r.total);
  EXPECT_EQ(r.most[0], 5);
  // 2 and 40 tie at zero. Here the higher number comes first, whereas the lists below run upwards.
  EXPECT_EQ(std::vector<int>(r.least.begin(), r.least.begin() + 2), (std::vector<int>{40, 2}));
  EXPECT_EQ(r.neverDrawn, (std::vector<int>{2, 40}));
  // Each number is expected 985 / 50 = 19.7 times, so the numbers at 20 are in neither list.
  EXPECT_EQ(r.below, (std::vector<int>{2, 40}));
  EXPECT_EQ(r.above, (std::vector<int>{5}));
  ASSERT_TRUE(r.chiSquare);
  EXPECT_EQ(r.chiSquare->factor, 1.0);
  // By hand the statistic is (2 * 19.7² + 25.3² + 47 * 0.3²) / 19.7, about 72.1. With 49 degrees
  // of freedom the 5% limit is about 66.3.
  EXPECT_LT(r.chiSquare->pValue, 0.05);
  // The whole-drawing selection over the same cube counts the same numbers.
  const CountsReport all = CountSelection(*cube, *FindSelection("1"));
  EXPECT_EQ(all.counts, r.counts);
  // Six balls make a drawing here, so 985 balls are 164.2 drawings, rounded to 164.
  EXPECT_EQ(all.drawings, std::llround(double(r.total) / 6));
  // A selection with nothing counted has nothing to test.
  const CountsReport none = CountSelection(*cube, *FindSelection("2"));
  // An expected count of zero would be divided by in the statistic, so an empty selection has to
  // come back without one.
  EXPECT_EQ(none.total, 0);
  EXPECT_FALSE(none.chiSquare);
  EXPECT_TRUE(none.below.empty());
}

TEST(CompareGroupsTest, EachGroupSumsItsOwnDrawings) {
  drawstat::TallyCube cube;
  for (int m = 1; m <= 3; ++m)
    for (int n = 1; n <= 50; ++n) cube.Set(m, 2, 0, 1, n, int16_t(m * 10));
  // Kind 3 is no winning drawing, so these five must show in the test and all-kinds totals only.
  cube.Set(2, 2, 3, 1, 7, 5);  // a pre-test
  const CompareReport winning = CompareGroups(cube, Groups::kMachines, Kinds::kWinning);
  EXPECT_EQ(winning.labels, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(winning.totals, (std::vector<int64_t>{500, 1000, 1500}));
  ASSERT_TRUE(winning.chiSquare);
  // Each number has 10 + 20 + 30 = 60, and machine 1 holds 500 of the 3000 counts, so it is
  // expected 10 times and is counted 10 times. The tolerance is for rounding.
  EXPECT_NEAR(winning.chiSquare->statistic, 0.0, 1e-9);  // the same shape on every machine
  EXPECT_FALSE(winning.monteCarlo);                      // expected counts of 10 and more
  EXPECT_EQ(CompareGroups(cube, Groups::kMachines, Kinds::kTest).totals, (std::vector<int64_t>{0, 5, 0}));
  const CompareReport sets = CompareGroups(cube, Groups::kBallSets, Kinds::kAll);
  EXPECT_EQ(sets.labels.size(), 9u);
  // Index 1 is ball set 2, the only one filled: 500 + 1000 + 1500 winning counts and the 5
  // pre-tests.
  EXPECT_EQ(sets.totals[1], 3005);
  EXPECT_FALSE(sets.chiSquare);  // one ball set alone has counts
}

TEST(CompareGroupsTest, FewDrawingsGetASimulatedPValue) {
  drawstat::TallyCube cube;
  for (int m = 1; m <= 3; ++m)
    for (int n = 1; n <= 50; ++n) cube.Set(m, 2, 0, 1, n, int16_t(1 + (n + m) % 3));  // a few drawings each
  const CompareReport r = CompareGroups(cube, Groups::kMachines, Kinds::kWinning);
  ASSERT_TRUE(r.chiSquare);
  // For each number the three machines hold 1, 2 and 3 in some order. Six counts shared by three
  // nearly equal machines leave about 2 expected in each cell.
  EXPECT_LT(r.smallestExpected, kSmallExpected);
  ASSERT_TRUE(r.monteCarlo);
  // Where both results exist, the simulated p-value is the one reported.
  EXPECT_EQ(*r.PValue(), r.monteCarlo->pValue);
}

// The six ways to compare share drawings: fair histories put some of them
// below 0.05 less often than the bound of 6 x 0.05. With winning drawings
// alone, the ways of all drawings are those of the winning ones, and
// machines and ball sets (crossed, balanced) are two near independent
// tests: 1 - 0.95^2 of fair histories.
TEST(CompareGroupsTest, TheFamilysChanceFromFairHistories) {
  const struct {
    int kinds;  // winning drawings, then pre-tests
    double low, high;
  } cases[] = {{1, 0.0975 - 0.02, 0.0975 + 0.02}, {2, 0.0975, 0.3}};
  for (const auto& c : cases) {
    drawstat::TallyCube cube;
    for (int m = 1; m <= 3; ++m)
      for (int b = 1; b <= 9; ++b)
        for (int k = 0; k < c.kinds; ++k) cube.Set(m, b, k, 1, 1, 40);  // 40 drawings in each class
    const MonteCarlo chance = CompareFamilyChance(cube, Simulations{.family = 20000});
    EXPECT_LE(chance.standardError, 0.005) << c.kinds;
    EXPECT_GT(chance.pValue, c.low) << c.kinds;
    EXPECT_LT(chance.pValue, c.high) << c.kinds;
    EXPECT_EQ(CompareFamilyChance(cube, Simulations{.family = 20000}), chance);  // seeded
  }
}

TEST(CountSelectionTest, SmallSelectionsSimulatedOneDrawingUntested) {
  const struct {
    int drawings;  // of one first ball each, code 4
    const char* from;
  } cases[] = {{1, nullptr}, {100, "monte_carlo"}, {400, "chi_square"}};
  for (const auto& c : cases) {
    std::array<int, 51> counts{};
    for (int d = 0; d < c.drawings; ++d) ++counts[size_t(1 + (d * 7) % 50)];
    const auto cube = CubeOf(counts);
    const CountsReport r = CountSelection(*cube, *FindSelection("4"));
    EXPECT_EQ(r.drawings, c.drawings);
    if (!c.from) {
      EXPECT_FALSE(r.PValue());
      EXPECT_FALSE(r.chiSquare);
      EXPECT_EQ(r.untested, drawstat::report::Untested::kOneDrawing);
      continue;
    }
    ASSERT_TRUE(r.PValue());
    EXPECT_EQ(r.monteCarlo.has_value(), std::string(c.from) == "monte_carlo") << c.drawings;
    EXPECT_EQ(*r.PValue(), r.monteCarlo ? r.monteCarlo->pValue : r.chiSquare->pValue);
  }
}

TEST(OverdueAgesTest, AgesAndTheChanceOfSoLongAnAbsence) {
  const std::vector<std::string> records{Record("01/07/95", {1, 2, 3, 4, 5, 6}),
                                         Record("01/04/95", {1, 7, 8, 9, 10, 11}),
                                         Record("12/31/94", {12, 13, 14, 15, 16, 17})};
  const OverdueReport r = OverdueAges(records);
  EXPECT_EQ(r.drawings, 3);
  EXPECT_EQ(r.lastUpdate, "01/07/95");
  // Ages are indexed by number less one. Number 1 is in the two newest drawings and the newest
  // counts, so its age is 0.
  EXPECT_EQ(r.ages[0], 0);
  EXPECT_EQ(r.ages[6], 1);
  EXPECT_EQ(r.ages[16], 2);
  EXPECT_FALSE(r.ages[49]);
  // Six of fifty numbers are drawn, so a given one is absent with chance 44 / 50 = 0.88. Number 7
  // has missed one drawing, which leaves a single factor.
  EXPECT_DOUBLE_EQ(r.chances[6], 0.88);
  EXPECT_DOUBLE_EQ(r.chances[49], 0.88 * 0.88 * 0.88);  // away from all three
}

TEST(OverdueAgesTest, ADateThatIsNoTextStillGivesJson) {
  // A byte of another code page in the newest date: the report stays JSON.
  const std::vector<std::string> records{Record("07/\xC9\xD0/00", {1, 2, 3, 4, 5, 6})};
  const std::string json = Write(OverdueAges(records), Format::kJson);
  ASSERT_TRUE(nlohmann::json::accept(json)) << json;
  EXPECT_EQ(nlohmann::json::parse(json)["last_update"], "07/\uFFFD\uFFFD/00");
}

TEST(MatchTestNumberTest, ObservedBesideTheHypergeometricExpectation) {
  const std::vector<std::string> records{Record("01/07/95", {1, 2, 3, 4, 5, 6}),
                                         Record("01/04/95", {1, 2, 30, 40, 41, 42}),
                                         Record("12/31/94", {7, 8, 9, 10, 11, 12})};
  const auto r = MatchTestNumber("6-5-4-3-2-9", records);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->testNumber, "6 5 4 3 2 9");
  EXPECT_EQ(r->drawings, 3);
  // The newest record shares 2, 3, 4, 5 and 6, the middle one only 2, the oldest only 9: one
  // drawing with five shared numbers and two with one.
  EXPECT_EQ(r->observed, (std::array<int64_t, 7>{0, 2, 0, 0, 0, 1, 0}));
  EXPECT_EQ(r->ownDrawing, "");
  const auto chances = SharedNumberChances();
  for (size_t k = 0; k <= 6; ++k) EXPECT_DOUBLE_EQ(r->expected[k], 3 * chances[k]);
  EXPECT_FALSE(MatchTestNumber("1-2-3", records));
}

TEST(MatchTestNumberTest, APastDrawingIsLeftOutAsTheTestNumbersOwn) {
  const std::vector<std::string> records{
      Record("01/11/95", {7, 8, 9, 10, 11, 12}), Record("01/07/95", {1, 2, 3, 4, 5, 6}),
      Record("01/04/95", {1, 2, 30, 40, 41, 42}), Record("12/31/94", {6, 5, 4, 3, 2, 1})};
  const auto r = MatchTestNumber("6-5-4-3-2-1", records);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->ownDrawing, "01/07/95");  // the newest of the two
  EXPECT_EQ(r->drawings, 3);
  // Without the newest match three drawings remain, sharing 0, 2 and 6 numbers. The screen's
  // figures below keep the left-out drawing, hence 2 at six and 4 drawings.
  EXPECT_EQ(r->observed, (std::array<int64_t, 7>{1, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(r->wonDate, "12/31/94");  // the other one is a true repeat
  EXPECT_EQ(r->screenObserved, (std::array<int64_t, 7>{1, 0, 1, 0, 0, 0, 2}));
  EXPECT_EQ(r->screenDrawings, 4);
}

TEST(MatchTestNumberTest, NumbersAreComparedAsNumbersNotAsTexts) {
  const std::vector<std::string> records{Record("01/07/95", {5, 10, 15, 20, 25, 31}),
                                         Record("01/04/95", {1, 2, 30, 40, 41, 42})};
  const auto leading = MatchTestNumber("05-10-15-20-25-30", records);
  const auto plain = MatchTestNumber("5-10-15-20-25-30", records);
  ASSERT_TRUE(leading && plain);
  for (const auto* r : {&*leading, &*plain}) {
    // 5, 10, 15, 20 and 25 are in the newer record and 30 in the older, whichever way the 5 is
    // written.
    EXPECT_EQ(r->observed, (std::array<int64_t, 7>{0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(r->drawings, 2);
  }
  EXPECT_EQ(leading->expected, plain->expected);
  // The screen's text rule: "05" is not the record's "5".
  EXPECT_EQ(leading->screenDiffers, 1);
  EXPECT_EQ(leading->screenExamples, std::vector<std::string>{"01/07/95"});
  EXPECT_EQ(plain->screenDiffers, 0);
}

TEST(MatchTestNumberTest, RecordsWithoutSixDifferentNumbersAreLeftOutAndNoted) {
  const std::vector<std::string> records{"01/07/95 1 1 3 4 5 6", "01/04/95 1 2 3",
                                         Record("12/31/94", {1, 2, 3, 4, 5, 7})};
  const auto r = MatchTestNumber("1-2-3-4-5-6", records);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->drawings, 1);
  ASSERT_EQ(r->notes.size(), 1u);
  EXPECT_EQ(r->notes[0].kind, drawstat::report::NoteKind::kNotSixNumbers);
  EXPECT_EQ(r->notes[0].count, 2);
}

}  // namespace
