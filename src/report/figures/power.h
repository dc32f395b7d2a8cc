#pragma once
// How large a bias the test of equal chance finds: one number drawn with
// chance p instead of the fair one, every other number alike, the drawings
// otherwise as fair as before.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace drawstat::report {

// The fair chance that a number is among the `perDrawing` balls counted of a drawing.
double FairChance(int perDrawing);

// The chance that the test at `level` finds the bias of one number drawn
// with chance `p`. The number's count is binomial; the statistic is its
// part, known from that count, plus the spread of the other 49 about their
// own mean, which is chi-square of 48 degrees of freedom to scale.
double PowerAgainst(int64_t drawings, int perDrawing, double p, double level = 0.05);

struct SmallestBias {
  double fair = 0;   // the number's fair chance
  double above = 0;  // the chance that the test finds 80 % of the time, above the fair one
  double below = 0;  // the same below it (0 when not even a number never drawn is found so often)
  // A ticket holding a number drawn with chance `above` shares all six
  // once in so many drawings (15,890,700 when fair).
  double ticketOdds = 0;
  double ticketFactor = 1;  // so many times as often as when fair
};
// Nothing when not even a number drawn every time would be found so often.
std::optional<SmallestBias> SmallestFoundBias(int64_t drawings, int perDrawing, double power = 0.8,
                                              double level = 0.05);

// The same for the test of homogeneity of groups (machines, ball sets) of
// `drawings` whole drawings each: one number drawn with chance `p` in group
// `biased` alone, fair elsewhere. The statistic then follows, nearly,
// non-central chi-square, its non-centrality the statistic of the expected
// counts themselves.
double GroupPowerAgainst(std::span<const int64_t> drawings, size_t biased, double p, double level = 0.05);
// The chance above 6/50 that group `biased` alone must give one number to
// be found 80 % of the time; nothing when no chance would do. The law above
// brackets it; fair histories settle it (the law misses how much more the
// favoured number's count spreads, by a point or two of power where the
// groups are small), their counts from the normal law of their sums, the
// same histories for every chance tried, so that the share found rises with it.
std::optional<double> SmallestFoundGroupBias(std::span<const int64_t> drawings, size_t biased, double power = 0.8,
                                             double level = 0.05);
// The same for every group at once, from one set of histories.
std::vector<std::optional<double>> SmallestFoundGroupBiases(std::span<const int64_t> drawings, double power = 0.8,
                                                            double level = 0.05);
inline constexpr int kGroupPowerHistories = 8000;
inline constexpr uint64_t kGroupPowerSeed = 80;

}  // namespace drawstat::report
