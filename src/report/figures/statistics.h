#pragma once
// What chance predicts for lotto counts, and how far counts are from it.
// Every drawing draws `perDrawing` different numbers of fifty, each set
// equally likely: six for whole drawings, one for the first ball alone.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "report/figures/monte_carlo.h"

namespace drawstat::report {

inline constexpr int kNumbers = 50;

// Pearson's statistic of counts against what chance predicts, with the
// correction for numbers drawn without replacement: for k different numbers
// a drawing its mean is (50 - k) / 49 of the usual one (44 / 49 for six),
// so it is scaled by 49 / (50 - k) before it meets chi-square.
struct ChiSquare {
  double statistic = 0;  // as Pearson gives it
  double factor = 1;     // 49 / (50 - k)
  double corrected = 0;  // statistic * factor
  int df = 0;
  double pValue = 1;  // chance of a corrected statistic at least as large
};

// The smallest p-value the report gives. A chance below it (where a tail
// underflows, in practice) is given as this bound and reads "p < 1e-300",
// never "p = 0"; values adjusted for many tests keep the bound.
inline constexpr double kSmallestPValue = 1e-300;
double AtLeastSmallest(double p);
// Whether `p` is that bound rather than a value.
inline bool IsBound(double p) { return p <= kSmallestPValue; }

// The chance that chi-square of `df` degrees of freedom is at least `x`.
double ChiSquareTail(double x, int df);

// The fifty counts (index 0 for number 1) against equal chance; nothing
// when no number was counted.
std::optional<ChiSquare> EqualChanceTest(std::span<const int64_t> counts, int perDrawing);

// A p-value found by simulation where chi-square is rough (expected counts
// below 5): fair histories of the same drawings, `perDrawing` different
// numbers each, from a fixed seed, so that a run gives the same value again;
// as many as the engine's rule asks for (monte_carlo.h), at most `mostHistories`.
// A history is at least as uneven when the sum of its squared counts is at
// least as large (the total being the same, that is Pearson's statistic).
inline constexpr int64_t kMostHistories = Simulations{}.pValue;
// The sums of squares of the fair histories drawn, each with how many of them
// reached it or more: what judges the same selection in other histories.
struct NullSums {
  std::vector<std::pair<int64_t, int64_t>> atLeast;  // (sum, histories with at least it), ascending sums
  int64_t histories = 0;
  // The simulated p-value of a history whose sum of squares is `sum`.
  double PValue(int64_t sum) const;
};
MonteCarlo MonteCarloEqualChance(std::span<const int64_t> counts, int64_t drawings, int perDrawing, uint64_t seed,
                                 int64_t mostHistories = kMostHistories, NullSums* null = nullptr);
int64_t SumOfSquares(std::span<const int64_t> counts);

// Rows of fifty counts (machines, ball sets) against one another: do they
// share one set of chances? Rows and numbers with no count at all take no
// part; nothing when fewer than two rows and two numbers are left. Each
// row's share of the statistic (uncorrected) comes with it.
struct Homogeneity {
  ChiSquare test;
  std::vector<double> rowShares;
  double smallestExpected = 0;  // of the cells that take part
};
std::optional<Homogeneity> HomogeneityTest(const std::vector<std::array<int64_t, kNumbers>>& rows, int perDrawing);
// Its p-value from fair histories of as many drawings in each row as the
// rows hold (every row drawing fairly: the chance model of the report),
// drawn as MonteCarloEqualChance draws them.
MonteCarlo MonteCarloHomogeneity(const std::vector<std::array<int64_t, kNumbers>>& rows, int perDrawing, uint64_t seed,
                                 int64_t mostHistories = kMostHistories);

// One number's count over `drawings` drawings: what chance expects, the
// tightest band with at most 2.5 % of the binomial law on either side of
// it, and the chance of a count outside it.
struct Band {
  double expected = 0;
  int64_t low = 0, high = 0;
  double outsideChance = 0;
};
Band CountBand(int64_t drawings, int perDrawing);

// The chance that a drawing shares k = 0..6 numbers with a fixed set of six
// (hypergeometric: six of fifty drawn, six of them marked).
std::array<double, 7> SharedNumberChances();

// The chance of at least `observed` successes in `trials` tries of chance `p`.
double AtLeastChance(int64_t observed, int64_t trials, double p);

// The chance that a number stays away from `drawings` drawings in a row.
double AbsenceChance(int64_t drawings);

}  // namespace drawstat::report
