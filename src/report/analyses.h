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
#include "report/data_checks.h"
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
  // Chi-square against equal chance; none when there is nothing to test.
  std::optional<ChiSquare> chiSquare;
  // Beside it where an expected count is below 5, and chi-square is rough.
  std::optional<MonteCarlo> monteCarlo;
  std::string noTest;       // why there is no p-value, when there is none
  std::vector<Note> notes;  // the data notes about the drawings counted
  // The chart of the program where the checks left drawings out of these counts.
  struct Screen {
    std::array<int64_t, kNumbers> counts{};
    std::array<int, 6> most{}, least{};
  };
  std::optional<Screen> screen;
  // The p-value the report gives: the simulated one where there is one,
  // else chi-square's; none when the statistic cannot vary or nothing was counted.
  std::optional<double> PValue() const {
    if (monteCarlo) return monteCarlo->pValue;
    if (chiSquare) return chiSquare->pValue;
    return std::nullopt;
  }
};
// Where an expected count is below this, the p-value is simulated.
inline constexpr double kSmallExpected = 5;
// The counts and the test of a selection, the one way every report counts
// one: whole-drawing selections from `tally.wholeDrawings`, ball-position
// ones from `tally.drawnOrder`, with the notes that concern them.
CountsReport CountSelection(const CheckedTally& tally, const Chosen& chosen);
// The same for the drawings of one cube as they are, without notes. With
// kChiSquare no p-value is simulated: for the thousands of fair histories
// that judge the tests themselves.
enum class PValues { kAsCounts, kChiSquare };
CountsReport CountSelection(const TallyCube& cube, const Chosen& chosen, PValues pValues = PValues::kAsCounts);

// ------------------------------------------------------------ overdue ages

struct OverdueReport {
  int64_t drawings = 0;    // listed, newest first
  std::string lastUpdate;  // the newest drawing's date
  // Drawings since each number came up (index 0 for number 1); none for a
  // number that no listed drawing holds.
  std::array<std::optional<int64_t>, kNumbers> ages{};
  // The chance of so long an absence (for a number never drawn: of all the drawings listed).
  std::array<double, kNumbers> chances{};
  std::vector<Note> notes;  // none: the ages take every listed drawing as it is
};
OverdueReport OverdueAges(RecordList records);

// ------------------------------------------------------------ test number

// The numbers are compared as numbers (05 is 5), not as the screen's text.
struct MatchesReport {
  std::string testNumber;             // as accepted: the six numbers, blank-separated
  int64_t drawings = 0;               // compared
  std::array<int64_t, 7> observed{};  // drawings sharing k = 0..6 numbers
  std::array<double, 7> expected{};
  std::array<double, 7> atLeastChance{};  // of at least the observed number of such drawings
  std::string wonDate;                    // the oldest drawing compared that shared six, or empty
  // The newest past drawing of these six numbers: the test number taken
  // from it, it is left out of the tallies (it shares six with itself).
  std::string ownDrawing;
  // Drawings that the test-number screen, comparing text, counts with
  // another number of shared numbers.
  int64_t screenDiffers = 0;
  std::vector<std::string> screenExamples;  // their dates, the first few
  // The screen's tallies, by text, of every drawing.
  std::array<int64_t, 7> screenObserved{};
  int64_t screenDrawings = 0;
  std::vector<Note> notes;
};
// Nothing when `numbers` is not six different numbers from 1 to 50.
// Records without six different numbers from 1 to 50 are left out (a note says so).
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
  std::vector<double> contributions;  // each row's part of the statistic
  std::optional<ChiSquare> chiSquare;
  double smallestExpected = 0;           // of a group's count of a number: below 5, chi-square is rough
  std::optional<MonteCarlo> monteCarlo;  // beside chi-square where it is rough
  std::vector<Note> notes;               // the data notes about the drawings counted
  // The p-value the report gives: the simulated one where there is one.
  std::optional<double> PValue() const {
    if (monteCarlo) return monteCarlo->pValue;
    if (chiSquare) return chiSquare->pValue;
    return std::nullopt;
  }
};
CompareReport CompareGroups(const TallyCube& cube, Groups groups, Kinds kinds);
// The drawings the checks let through, with the notes that concern them.
CompareReport CompareGroups(const CheckedTally& tally, Groups groups, Kinds kinds);

}  // namespace drawstat::report
