#include "report/analyses.h"

#include <algorithm>
#include <cmath>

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

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<Selection> MakeSelections() {
  std::vector<Selection> all(124);
  for (int code = 1; code <= 124; ++code) {
    Selection& s = all[size_t(code - 1)];
    s.code = code;
    s.row = SelectionTable[size_t(code)];
    s.perDrawing = s.row.positionTo - s.row.positionFrom + 1;
  }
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
      if (SameIgnoringCase(caption, wanted)) return Chosen{s.code, caption};
  return std::nullopt;
}

// ------------------------------------------------------------ counts

CountsReport CountSelection(const TallyCube& cube, const Chosen& chosen) {
  const Selection& s = Selections()[size_t(chosen.code - 1)];
  CountsReport r;
  r.code = chosen.code;
  r.caption = chosen.caption;
  r.perDrawing = s.perDrawing;
  const std::array<int32_t, 51> sums = SelectionSums(cube, s.row);
  for (size_t n = 1; n <= kNumbers; ++n) {
    r.counts[n - 1] = sums[n];
    r.total += sums[n];
    if (sums[n] == 0) r.neverDrawn.push_back(int(n));
  }
  r.drawings = std::llround(double(r.total) / double(r.perDrawing));

  const auto ranking = RankCounts(sums);
  for (size_t k = 1; k <= 6; ++k) {
    r.most[k - 1] = ranking.named[k];
    r.least[k - 1] = ranking.named[51 - k];
  }

  r.band = CountBand(r.drawings, r.perDrawing);
  r.outsideExpected = kNumbers * r.band.outsideChance;
  if (r.drawings > 0) {
    for (int n = 1; n <= kNumbers; ++n) {
      const int64_t c = r.counts[size_t(n - 1)];
      if (c < r.band.low) r.below.push_back(n);
      if (c > r.band.high) r.above.push_back(n);
    }
  }
  r.chiSquare = EqualChanceTest(r.counts, r.perDrawing);
  return r;
}

// ------------------------------------------------------------ overdue ages

OverdueReport OverdueAges(RecordList records) {
  OverdueReport r;
  while (size_t(r.drawings) < records.size() && !records[size_t(r.drawings)].empty()) ++r.drawings;
  if (r.drawings > 0) r.lastUpdate = WinningDate(records.front());
  for (const Sighting& s : LatestSightings(records)) r.ages[size_t(s.number - 1)] = s.age;
  for (size_t n = 0; n < kNumbers; ++n) r.chances[n] = AbsenceChance(r.ages[n].value_or(r.drawings));
  return r;
}

// ------------------------------------------------------------ test number

std::optional<MatchesReport> MatchTestNumber(std::string_view numbers, RecordList records) {
  const std::string accepted = AcceptTestNumber(numbers);
  if (accepted.empty()) return std::nullopt;
  const MatchTally tally = TallyMatches(accepted, records);
  MatchesReport r;
  r.testNumber = accepted.substr(0, accepted.find_last_not_of(' ') + 1);
  r.drawings = tally.listed;
  r.observed = tally.drawings;
  r.wonDate = tally.wonDate;
  const std::array<double, 7> chances = SharedNumberChances();
  for (size_t k = 0; k <= 6; ++k) {
    r.expected[k] = double(r.drawings) * chances[k];
    r.atLeastChance[k] = AtLeastChance(r.observed[k], r.drawings, chances[k]);
  }
  return r;
}

// ------------------------------------------------------------ comparisons

CompareReport CompareGroups(const TallyCube& cube, Groups groups, Kinds kinds) {
  CompareReport r;
  r.groups = groups;
  r.kinds = kinds;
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
  r.contributions.assign(r.counts.size(), 0.0);
  if (const auto h = HomogeneityTest(r.counts, 6)) {
    r.chiSquare = h->test;
    r.contributions = h->rowShares;
  }
  return r;
}

}  // namespace drawstat::report
