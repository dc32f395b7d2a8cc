#pragma once
// The report's figures: the program's own counts, ranks, ages and match
// tallies, each beside what chance predicts.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/frequency_totals.h"
#include "data/tally_cube.h"
#include "data/winning_records.h"
#include "report/statistics.h"

namespace drawstat::report {

// ------------------------------------------------------------ selections

struct Selection {
  int code = 0;
  std::vector<std::string> captions;  // the menu items that give the code; none when no menu does
  SelectionRow row{};
  int perDrawing = 6;  // ball positions counted of each drawing
};
// Codes 1-124 in order.
const std::vector<Selection>& Selections();

// The box of a row in words: "machines 1-3, ball sets A-I, winning and test drawings, balls 1-6".
std::string DescribeRow(const SelectionRow& row);
std::string MachinesOf(const SelectionRow& row);  // "1-3", "2"
std::string BallSetsOf(const SelectionRow& row);  // "A-I", "C"
std::string KindsOf(const SelectionRow& row);     // "winning", "test", "winning and test"
std::string BallsOf(const SelectionRow& row);     // "1-6", "1"

// A code 1-124, or a caption as the menus show it (case and surrounding
// blanks aside). The caption is the one asked for, or the code's first.
struct Chosen {
  int code;
  std::string caption;
};
std::optional<Chosen> FindSelection(std::string_view text);

// ------------------------------------------------------------ counts

struct CountsReport {
  int code = 0;
  std::string caption;
  std::array<int64_t, kNumbers> counts{};  // index 0 for number 1
  int64_t total = 0;
  int perDrawing = 6;
  int64_t drawings = 0;  // total / perDrawing
  // The chart's lists of six, in its order, each number named also where
  // the chart shows 0 for a number never drawn.
  std::array<int, 6> most{}, least{};
  std::vector<int> neverDrawn;
  Band band;                      // of every number alike
  std::vector<int> below, above;  // numbers outside the band
  double outsideExpected = 0;     // how many numbers chance alone puts outside
  std::optional<ChiSquare> chiSquare;
};
CountsReport CountSelection(const TallyCube& cube, const Chosen& chosen);

// ------------------------------------------------------------ overdue ages

struct OverdueReport {
  int64_t drawings = 0;    // listed, newest first
  std::string lastUpdate;  // the newest drawing's date
  // Drawings since each number came up (index 0 for number 1); none for a
  // number that no listed drawing holds.
  std::array<std::optional<int64_t>, kNumbers> ages{};
  // The chance of so long an absence (for a number never drawn: of all the drawings listed).
  std::array<double, kNumbers> chances{};
};
OverdueReport OverdueAges(RecordList records);

// ------------------------------------------------------------ test number

struct MatchesReport {
  std::string testNumber;  // as accepted: the six numbers, blank-separated
  int64_t drawings = 0;
  std::array<int64_t, 7> observed{};  // drawings sharing k = 0..6 numbers
  std::array<double, 7> expected{};
  std::array<double, 7> atLeastChance{};  // of at least the observed number of such drawings
  std::string wonDate;
};
// Nothing when `numbers` is not six different numbers from 1 to 50.
std::optional<MatchesReport> MatchTestNumber(std::string_view numbers, RecordList records);

// ------------------------------------------------------------ comparisons

enum class Groups { kMachines, kBallSets };
enum class Kinds { kWinning, kTest, kAll };

struct CompareReport {
  Groups groups = Groups::kMachines;
  Kinds kinds = Kinds::kAll;
  std::vector<std::string> labels;  // "1".."3" or "A".."I"
  std::vector<std::array<int64_t, kNumbers>> counts;
  std::vector<int64_t> totals;
  std::vector<double> contributions;  // each row's share of the statistic
  std::optional<ChiSquare> chiSquare;
};
CompareReport CompareGroups(const TallyCube& cube, Groups groups, Kinds kinds);

}  // namespace drawstat::report
