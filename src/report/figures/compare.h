#pragma once
// The drawing machines, or the ball sets, against each other: do their
// counts share one set of chances?

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/tally_cube.h"
#include "report/figures/data_checks.h"
#include "report/figures/effect_sizes.h"
#include "report/figures/statistics.h"
#include "report/figures/test_family.h"

namespace drawstat::report {

enum class Groups { kMachines, kBallSets };
enum class Kinds { kWinning, kTest, kAll };

// One of the six ways to compare, and its p-value.
struct CompareVariant {
  Groups groups = Groups::kMachines;
  Kinds kinds = Kinds::kAll;
  double pValue = 1;
};

// The number whose count departs most from the other groups' (by its part
// of the statistic): its share of the group's drawings against theirs.
struct Departure {
  std::string label;  // of the group
  ShareOfDrawings share;
  double othersShare = 0;
};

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
  // Where there is a test: the chance of one number, in place of `fair`,
  // that each group alone must show to be found 80 % of the time at the 5 %
  // level (none where no chance would do).
  double fair = 0;
  std::vector<std::optional<double>> biasFound;
  std::optional<Departure> largestDeparture;
  // The six ways to compare that have a p-value (this one among them, at
  // `self`), one family in the same order; filled in by the command.
  std::vector<CompareVariant> variants;
  size_t self = 0;
  std::optional<TestFamily> family;
  // How often fair histories of the same shape put some way below the
  // level, where every way's p-value is chi-square's (each history is then
  // judged as the data are); else nothing, and the family's bound holds.
  std::optional<MonteCarlo> familyAnyBelow;
  // The p-value the report gives: the simulated one where there is one.
  std::optional<double> PValue() const {
    if (monteCarlo) return monteCarlo->pValue;
    if (chiSquare) return chiSquare->pValue;
    return std::nullopt;
  }
};
CompareReport CompareGroups(const TallyCube& cube, Groups groups, Kinds kinds, const Simulations& simulations = {});
// The drawings the checks let through, with the notes that concern them
// and the smallest bias found.
CompareReport CompareGroups(const CheckedTally& tally, Groups groups, Kinds kinds, const Simulations& simulations = {});

// Of fair histories with as many drawings for each machine, ball set and
// kind as `cube`, how many put some of the six ways below the level, each
// by chi-square; until the standard error is under half a point.
inline constexpr uint64_t kCompareFamilySeed = 20000715;
MonteCarlo CompareFamilyChance(const TallyCube& cube, const Simulations& simulations = {},
                               uint64_t seed = kCompareFamilySeed);

}  // namespace drawstat::report
