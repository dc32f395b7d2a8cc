#pragma once
// The family of the selections: every distinct selection tested at once,
// each p-value adjusted for the others, and how often fair histories of the
// same shape give results as striking.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/tally_cube.h"
#include "report/figures/counts.h"
#include "report/figures/fair_histories.h"
#include "report/figures/monte_carlo.h"
#include "report/figures/power.h"

namespace drawstat::report {

// Fair histories are drawn until each chance below has a standard error of
// at most 0.45 points (some 9,000 histories for a chance near 25 %), at most so many.
inline constexpr int64_t kScanHistories = Simulations{}.family;
inline constexpr double kScanError = 0.0045;
inline constexpr uint64_t kScanSeed = 19930101;

// Codes that count the same drawings (the same balls of the same machines,
// ball sets and kinds, once the empty ones are left aside) are one
// selection; the smallest code stands for them.
struct FamilyMember {
  std::vector<int> codes;  // ascending
  CountsReport counts;     // of codes.front(), as the counts command gives them
  double pValue = 1;
  double holm = 1, bh = 1;
  std::optional<SmallestBias> power{};  // the smallest bias its test finds (ComputeScan fills it in)
};

// Shares of `histories` fair histories of the sample's shape, each tested
// as the sample is (the same p-value for the same counts: chi-square's, or
// the one simulated for that selection), each with its standard error.
struct FamilyChance {
  int64_t histories = 0;
  uint64_t seed = 0;
  MonteCarlo anyBelow;       // with some selection below the level
  MonteCarlo atLeastAsMany;  // with at least as many below it as the sample
  MonteCarlo asSmall;        // with a smallest p-value at most the sample's
  MonteCarlo anyBhBelow;     // with some Benjamini-Hochberg value below the level
};

struct FamilyScan {
  std::vector<FamilyMember> members;  // smallest p-value first
  std::vector<int> untested;          // codes that count no drawing, or have no p-value
  int below = 0;                      // members with a p-value below the level
  double belowExpected = 0;           // what chance alone expects of them
  int holmBelow = 0, bhBelow = 0;     // members whose adjusted values are below the level
  double smallestBh = 1;
  FamilyChance chance;
  std::vector<Note> notes;  // the data notes about every drawing counted (ComputeScan fills them in)
};

// Every selection counted as the counts command counts it, after the checks
// of the data, with at most `simulations.family` fair histories. Without
// them the chances are not simulated (0 histories, each chance 1).
FamilyScan ScanFamily(const CheckedTally& tally, const Simulations& simulations = {}, uint64_t seed = kScanSeed);
// The same for the drawings of one cube as they are; classes of `oneByOne`
// drawings or more are simulated from the law of their sums.
FamilyScan ScanFamily(const TallyCube& cube, const Simulations& simulations = {}, uint64_t seed = kScanSeed,
                      int64_t oneByOne = kDrawnOneByOne);

// The member that holds `code`; none for an untested code.
const FamilyMember* MemberOf(const FamilyScan& scan, int code);

}  // namespace drawstat::report
