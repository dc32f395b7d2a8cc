#include "report/analyses.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "data/overdue_ages.h"
#include "data/ranking.h"
#include "data/test_numbers.h"
#include "data/winning_records.h"
#include "runtime/analysis_menu_tables.h"

namespace drawstat::report {

// ------------------------------------------------------------ selections

namespace {
std::string Range(int from, int to) {
  return from == to ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to);
}
std::string Letter(int set) { return std::string(1, char('A' + set - 1)); }

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  // Text of blanks alone ends here; substr with npos as its start would throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// SelectionTable is indexed by the code itself, the result by code - 1, so code 1 reads table
// entry 1 and lands in element 0.
std::vector<Selection> MakeSelections() {
  std::vector<Selection> all(124);
  for (int code = 1; code <= 124; ++code) {
    Selection& s = all[size_t(code - 1)];
    s.code = code;
    s.row = SelectionTable[size_t(code)];
    s.perDrawing = s.row.positionTo - s.row.positionFrom + 1;
  }
  // A code offered by several menu items collects their captions in menu order, and the first of
  // them becomes its default name in FindSelection. Items with codes outside 1-124 are passed
  // over, as they have no element here.
  for (MenuTable menu : AnalysisMenuTables())
    for (const MenuRecord& item : menu)
      if (item.code >= 1 && item.code <= 124) all[size_t(item.code - 1)].captions.emplace_back(item.text);
  return all;
}
}  // namespace

const std::vector<Selection>& Selections() {
  static const std::vector<Selection> all = MakeSelections();
  return all;
}

std::string MachinesOf(const SelectionRow& row) { return Range(row.machineFrom, row.machineTo); }
std::string BallSetsOf(const SelectionRow& row) {
  return row.ballSetFrom == row.ballSetTo ? Letter(row.ballSetFrom)
                                          : Letter(row.ballSetFrom) + "-" + Letter(row.ballSetTo);
}
// Kind 0 is the winning drawing and higher kinds are tests, so 0-0 is winning, 0-6 is both and 1-6
// is test.
std::string KindsOf(const SelectionRow& row) {
  if (row.kindFrom == 0 && row.kindTo == 0) return "winning";
  if (row.kindFrom == 0) return "winning and test";
  return "test";
}
std::string BallsOf(const SelectionRow& row) { return Range(row.positionFrom, row.positionTo); }

std::string DescribeRow(const SelectionRow& row) {
  const bool oneMachine = row.machineFrom == row.machineTo, oneSet = row.ballSetFrom == row.ballSetTo;
  const bool oneBall = row.positionFrom == row.positionTo;
  return std::string(oneMachine ? "machine " : "machines ") + MachinesOf(row) +
         (oneSet ? ", ball set " : ", ball sets ") + BallSetsOf(row) + ", " + KindsOf(row) + " drawings, " +
         (oneBall ? "first ball only" : "balls " + BallsOf(row));
}

std::optional<Chosen> FindSelection(std::string_view text) {
  const std::string_view wanted = Trimmed(text);
  if (!wanted.empty() && wanted.size() <= 3 &&
      std::all_of(wanted.begin(), wanted.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const int code = std::stoi(std::string(wanted));
    if (code < 1 || code > 124) return std::nullopt;
    const Selection& s = Selections()[size_t(code - 1)];
    return Chosen{code, s.captions.empty() ? std::string() : s.captions.front()};
  }
  for (const Selection& s : Selections())
    for (const std::string& caption : s.captions)
      if (base::SameIgnoringCase(caption, wanted)) return Chosen{s.code, caption};
  return std::nullopt;
}

// ------------------------------------------------------------ counts

namespace {
// True when the row takes less than the full range of positions, so that its counts depend on the
// order in which the balls were drawn. CountSelection picks the cube by this.
bool BallPositions(const SelectionRow& row) { return row.positionFrom != 1 || row.positionTo != TallyCube::kPositions; }

// The data notes that concern the drawings of a selection.
unsigned ConcernsOf(const SelectionRow& row) {
  // For example, machine 2 with all ball sets, kinds 0-6 and all positions gives winning,
  // pre-tests and groups, but not order.
  unsigned concerns = 0;
  if (row.kindFrom == 0) concerns |= kAboutWinning | (BallPositions(row) ? kAboutOrder : 0);
  if (row.kindTo > 0) concerns |= kAboutPreTests;
  const bool allGroups = row.machineFrom == 1 && row.machineTo == TallyCube::kMachines && row.ballSetFrom == 1 &&
                         row.ballSetTo == TallyCube::kBallSets;
  return allGroups ? concerns : concerns | kAboutGroups;
}

// The counts of a selection, without the test.
CountsReport Counted(const TallyCube& cube, const Chosen& chosen) {
  const Selection& s = Selections()[size_t(chosen.code - 1)];
  CountsReport r;
  r.code = chosen.code;
  r.caption = chosen.caption;
  r.perDrawing = s.perDrawing;
  // Indexed by the number itself, so element 0 is not read below, while r.counts starts at number
  // 1.
  const std::array<int32_t, 51> sums = SelectionSums(cube, s.row);
  for (size_t n = 1; n <= kNumbers; ++n) {
    r.counts[n - 1] = sums[n];
    r.total += sums[n];
    if (sums[n] == 0) r.neverDrawn.push_back(int(n));
  }
  // Each drawing adds perDrawing balls to the total: 600 balls at 6 a drawing are 100 drawings,
  // and 100 at 1 are also 100.
  r.drawings = std::llround(double(r.total) / double(r.perDrawing));

  const auto ranking = RankCounts(sums);
  // The ranking is 1-based with the most drawn first. The least list is read from its far end:
  // least[0] is named[50] and least[5] is named[45].
  for (size_t k = 1; k <= 6; ++k) {
    r.most[k - 1] = ranking.named[k];
    r.least[k - 1] = ranking.named[51 - k];
  }

  r.band = CountBand(r.drawings, r.perDrawing);
  r.outsideExpected = kNumbers * r.band.outsideChance;
  // Without drawings both lists stay empty, rather than judging fifty zeros against a band.
  if (r.drawings > 0) {
    for (int n = 1; n <= kNumbers; ++n) {
      const int64_t c = r.counts[size_t(n - 1)];
      if (c < r.band.low) r.below.push_back(n);
      if (c > r.band.high) r.above.push_back(n);
    }
  }
  return r;
}

// The test of the counts, where there is anything to test.
void Test(CountsReport& r, PValues pValues) {
  // A single drawing leaves chiSquare and monteCarlo unset, so PValue() gives nothing and noTest
  // holds the reason.
  if (r.drawings == 1) {
    r.noTest = "one drawing: every fair history gives it the same counts, one each for " +
               std::to_string(r.perDrawing) + (r.perDrawing == 1 ? " number" : " numbers") +
               ", so the statistic cannot vary and no p-value can say anything";
    return;
  }
  r.chiSquare = EqualChanceTest(r.counts, r.perDrawing);
  // Simulation needs a chi-square result first, and is skipped for kChiSquare callers, who run too
  // many histories to afford it. The fixed seed gives a selection the same p-value on each run.
  if (pValues == PValues::kAsCounts && r.chiSquare && r.band.expected < kSmallExpected)
    r.monteCarlo = MonteCarloEqualChance(r.counts, r.drawings, r.perDrawing, uint64_t(r.code));  // seeded by the code
}

}  // namespace

CountsReport CountSelection(const CheckedTally& tally, const Chosen& chosen) {
  const SelectionRow& row = Selections()[size_t(chosen.code - 1)].row;
  // Both cubes go through the same overload, with its default of kAsCounts, so small counts are
  // simulated here.
  CountsReport r = CountSelection(BallPositions(row) ? *tally.drawnOrder : *tally.wholeDrawings, chosen);
  r.notes = NotesAbout(tally.notes, ConcernsOf(row));
  if (tally.asCounted) {
    // Counted suffices, as no p-value is wanted for the screen's chart. The lists of six are
    // ranked from the counts, so comparing the counts alone decides whether a separate chart is
    // kept.
    const CountsReport shown = Counted(*tally.asCounted, chosen);
    if (shown.counts != r.counts) r.screen = CountsReport::Screen{shown.counts, shown.most, shown.least};
  }
  return r;
}

CountsReport CountSelection(const TallyCube& cube, const Chosen& chosen, PValues pValues) {
  CountsReport r = Counted(cube, chosen);
  Test(r, pValues);
  return r;
}

// ------------------------------------------------------------ overdue ages

OverdueReport OverdueAges(RecordList records) {
  OverdueReport r;
  while (size_t(r.drawings) < records.size() && !records[size_t(r.drawings)].empty()) ++r.drawings;
  if (r.drawings > 0) r.lastUpdate = WinningDate(records.front());
  for (const Sighting& s : LatestSightings(records)) r.ages[size_t(s.number - 1)] = s.age;
  // A number last seen 12 drawings ago gets the chance of 12 misses; one not seen in 300 listed
  // drawings gets that of 300.
  for (size_t n = 0; n < kNumbers; ++n) r.chances[n] = AbsenceChance(r.ages[n].value_or(r.drawings));
  return r;
}

// ------------------------------------------------------------ test number

std::optional<MatchesReport> MatchTestNumber(std::string_view numbers, RecordList records) {
  constexpr size_t kMostExamples = 5;
  const std::string accepted = AcceptTestNumber(numbers);
  if (accepted.empty()) return std::nullopt;
  MatchesReport r;
  r.testNumber = accepted.substr(0, accepted.find_last_not_of(' ') + 1);
  // One element more than the numbers, so that a ball number is its own index.
  std::array<bool, kNumbers + 1> inTest{};
  for (const BallNumber& b : SplitNumbers(accepted)) inTest[size_t(b.number)] = true;
  // The screen's tally first: a record it cannot take fails here as it fails there.
  const MatchTally screen = TallyMatches(accepted, records);
  r.screenObserved = screen.drawings;
  r.screenDrawings = screen.listed;
  const std::array<std::string, 6> groups = MatchingGroups(accepted);
  Note unfit{"not_six_numbers", 0, {}, {}, kAboutWinning};
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string_view record = records[i];
    if (record.empty()) break;  // the end of the table, as for the screen
    const std::string date(WinningDate(record));
    std::array<bool, kNumbers + 1> drawn{};
    int different = 0, shared = 0;
    const std::vector<BallNumber> balls = DrawingNumbers(record);
    for (const BallNumber& b : balls) {
      // A repeated number is counted once, so 5 5 8 12 20 31 has five different numbers and is
      // left out below.
      if (drawn[size_t(b.number)]) continue;
      drawn[size_t(b.number)] = true;
      ++different;
      shared += inTest[size_t(b.number)];
    }
    // Both tests are needed: seven balls could still hold six different numbers.
    if (balls.size() != 6 || different != 6) {
      if (unfit.examples.size() < kMostExamples) unfit.examples.push_back(date);
      ++unfit.count;
      continue;
    }
    // Only the first, and so newest, full match is taken as the source of the test number. An
    // older drawing of the same six falls through, is tallied under 6 and sets wonDate.
    if (shared == 6 && r.ownDrawing.empty()) {
      r.ownDrawing = date;
      continue;
    }
    ++r.drawings;
    ++r.observed[size_t(shared)];
    if (shared == 6) r.wonDate = date;  // newest first: the last one found is the oldest
    // The text comparison can disagree with the numeric one, for instance where one side writes 05
    // and the other 5. The drawing stays tallied under its numeric count.
    if (MatchRecord(groups, record).matches != shared) {
      if (r.screenExamples.size() < kMostExamples) r.screenExamples.push_back(date);
      ++r.screenDiffers;
    }
  }
  // A count above zero guarantees at least one example, so front() is valid.
  if (unfit.count > 0) {
    unfit.text = std::to_string(unfit.count) + (unfit.count == 1 ? " winning record has" : " winning records have") +
                 " no six different numbers from 1 to 50 (" + unfit.examples.front() +
                 (unfit.count > 1 ? " and others" : "") + "): left out, since chance's figures are for six.";
    r.notes.push_back(std::move(unfit));
  }
  const std::array<double, 7> chances = SharedNumberChances();
  for (size_t k = 0; k <= 6; ++k) {
    // Based on the drawings compared, without the unfit records and the own drawing, so the
    // observed and expected columns add up to the same total.
    r.expected[k] = double(r.drawings) * chances[k];
    r.atLeastChance[k] = AtLeastChance(r.observed[k], r.drawings, chances[k]);
  }
  return r;
}

// ------------------------------------------------------------ comparisons

CompareReport CompareGroups(const CheckedTally& tally, Groups groups, Kinds kinds) {
  // The rows compared span all six positions, so draw order plays no part and the whole-drawings
  // cube serves.
  CompareReport r = CompareGroups(*tally.wholeDrawings, groups, kinds);
  r.notes = NotesAbout(tally.notes, kAboutGroups | (kinds != Kinds::kTest ? kAboutWinning : 0) |
                                        (kinds != Kinds::kWinning ? kAboutPreTests : 0));
  return r;
}

CompareReport CompareGroups(const TallyCube& cube, Groups groups, Kinds kinds) {
  CompareReport r;
  r.groups = groups;
  r.kinds = kinds;
  // Gives kinds 0-0 for winning, 1-6 for test and 0-6 for all.
  const int16_t kindFrom = kinds == Kinds::kTest ? 1 : 0, kindTo = kinds == Kinds::kWinning ? 0 : 6;
  const int count = groups == Groups::kMachines ? TallyCube::kMachines : TallyCube::kBallSets;
  for (int16_t g = 1; g <= count; ++g) {
    // Whole drawings of the group, all ball positions.
    const SelectionRow row = groups == Groups::kMachines ? SelectionRow{g, g, 1, 9, kindFrom, kindTo, 1, 6}
                                                         : SelectionRow{1, 3, g, g, kindFrom, kindTo, 1, 6};
    const std::array<int32_t, 51> sums = SelectionSums(cube, row);
    std::array<int64_t, kNumbers> counts{};
    int64_t total = 0;
    for (size_t n = 1; n <= kNumbers; ++n) total += counts[n - 1] = sums[n];
    r.labels.push_back(groups == Groups::kMachines ? std::to_string(g) : Letter(g));
    r.counts.push_back(counts);
    r.totals.push_back(total);
  }
  // Keeps one share per label, all zero, when the homogeneity test returns nothing.
  r.contributions.assign(r.counts.size(), 0.0);
  if (const auto h = HomogeneityTest(r.counts, 6)) {
    r.chiSquare = h->test;
    r.contributions = h->rowShares;
    // Compared with kSmallExpected only inside this branch: its default of 0 would otherwise pass
    // for a small expected count and start a simulation with nothing to test.
    r.smallestExpected = h->smallestExpected;
    // Seeded by what is compared, so that a report never changes between runs.
    if (r.smallestExpected < kSmallExpected)
      r.monteCarlo = MonteCarloHomogeneity(r.counts, 6, uint64_t(100 + 10 * int(groups) + int(kinds)));
  }
  return r;
}

}  // namespace drawstat::report
