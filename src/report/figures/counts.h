#pragma once
// The counts of one selection beside what chance predicts: the program's
// chart, its band, the test of equal chance, the smallest bias it finds and
// the selection's place among all of them.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/tally_cube.h"
#include "report/figures/data_checks.h"
#include "report/figures/effect_sizes.h"
#include "report/figures/power.h"
#include "report/figures/selections.h"
#include "report/figures/statistics.h"

namespace drawstat::report {

// Why a selection has no p-value.
enum class Untested {
  kNo,              // it has one
  kNothingCounted,  // no number was counted
  kOneDrawing,      // every fair history gives one drawing the same counts: the statistic cannot vary
};

// Where the p-value of one selection stands among those of every distinct selection.
struct FamilyPlace {
  size_t selections = 0;          // distinct selections that the 124 codes count
  double belowExpected = 0;       // of them, below the level by chance alone
  std::vector<int> sameDrawings;  // the other codes that count the same drawings
  double holm = 1, bh = 1;        // its p-value adjusted for all of them
};

// The smallest bias that the test finds 80 % of the time at the 5 % level.
struct PowerFigure {
  std::optional<SmallestBias> bias;  // none: not even a number drawn every time is found so often
};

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
  std::vector<int> mostOften;              // the chart's six most often but the numbers never drawn
  std::vector<int> mostTied, leastTied;    // numbers left off the lists with the count of their last (not 0)
  Band band;                               // of every number alike
  std::vector<int> below, above, outside;  // numbers outside the band (outside: both, ascending)
  double outsideExpected = 0;              // how many numbers chance alone puts outside
  // Chi-square against equal chance; none when there is nothing to test.
  std::optional<ChiSquare> chiSquare;
  // Beside it where an expected count is below 5, and chi-square is rough.
  std::optional<MonteCarlo> monteCarlo;
  Untested untested = Untested::kNo;
  std::vector<Note> notes;  // the data notes about the drawings counted
  // The chart of the program where the checks left drawings out of these counts.
  struct Screen {
    std::array<int64_t, kNumbers> counts{};
    int64_t total = 0;
    std::array<int, 6> most{}, least{};
  };
  std::optional<Screen> screen;
  // Of the counts command, where there is a test.
  std::optional<FamilyPlace> family;
  std::optional<PowerFigure> power;
  std::optional<ShareOfDrawings> mostShare, leastShare;  // of the first of each list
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
CountsReport CountSelection(const CheckedTally& tally, const Chosen& chosen, const Simulations& simulations = {});
// The same for the drawings of one cube as they are, without notes.
CountsReport CountSelection(const TallyCube& cube, const Chosen& chosen, const Simulations& simulations = {});

// The level of every test, and the power at which the smallest bias found is given.
inline constexpr double kLevel = 0.05;
inline constexpr double kPower = 0.8;

// The smallest bias that the test of these counts finds; none when there is no test.
std::optional<PowerFigure> PowerOf(const CountsReport& counts);

}  // namespace drawstat::report
