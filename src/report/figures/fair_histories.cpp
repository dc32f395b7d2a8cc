#include "report/figures/fair_histories.h"

#include <algorithm>
#include <numeric>

namespace drawstat::report {

size_t ClassIndex(const DrawingClass& group) {
  return (size_t(group.machine - 1) * TallyCube::kBallSets + size_t(group.ballSet - 1)) * TallyCube::kKinds +
         size_t(group.kind);
}

std::array<int64_t, kClasses> DrawingsByClass(const TallyCube& cube) {
  std::array<int64_t, kClasses> drawings{};
  for (int m = 1; m <= TallyCube::kMachines; ++m)
    for (int s = 1; s <= TallyCube::kBallSets; ++s)
      for (int k = 0; k < TallyCube::kKinds; ++k)
        for (int n = 1; n <= TallyCube::kNumbers; ++n) drawings[ClassIndex({m, s, k})] += cube.Count(m, s, k, 1, n);
  return drawings;
}

namespace {

// One class of `all` drawings, the first `first` also by their first ball,
// drawing by drawing.
void DrawnOneByOne(int64_t all, int64_t first, FairDraws& draws, std::array<double, kNumbers>& whole,
                   std::array<double, kNumbers>& firstBall) {
  std::array<int, kNumbers> deck{};
  std::iota(deck.begin(), deck.end(), 0);
  for (int64_t d = 0; d < std::max(all, first); ++d) {
    for (size_t i = 0; i < 6; ++i) std::swap(deck[i], deck[i + draws.Below(uint32_t(kNumbers - i))]);
    if (d < first) ++firstBall[size_t(deck[0])];
    if (d < all)
      for (size_t i = 0; i < 6; ++i) ++whole[size_t(deck[i])];
  }
}

// Fifty normal numbers of mean 0 less their own mean: the spread of counts
// whose sum is fixed (covariance I - J/50, the identity less the mean's part).
std::array<double, kNumbers> CenteredNormals(FairDraws& draws) {
  std::array<double, kNumbers> z{};
  double mean = 0;
  for (double& x : z) mean += x = draws.Normal();
  mean /= kNumbers;
  for (double& x : z) x -= mean;
  return z;
}

// The same from the law of the sums. A drawing's first ball adds the
// indicator of one number of fifty (covariance (1/50) (I - J/50)); its six
// balls add the indicator of six (covariance 264/2450 (I - J/50)); the two
// covary by 44/2450 (I - J/50). So the first-ball counts F of f drawings
// are f/50 + sqrt(f/50) Z, and the six-ball counts of all a drawings are
// 6a/50 + (44/49)(F - f/50) + sqrt(f r + (a - f) 264/2450) W, with Z and W
// independent centred normals and r = 264/2450 - (44/49)^2/50 what the
// first ball leaves of a drawing's spread. Drawings counted by their first
// ball alone (where the whole cube left them out) add to F alone.
void FromTheLaw(int64_t all, int64_t first, FairDraws& draws, std::array<double, kNumbers>& whole,
                std::array<double, kNumbers>& firstBall) {
  constexpr double kSix = 264.0 / 2450, kBeta = 44.0 / 49, kLeft = kSix - kBeta * kBeta / kNumbers;
  const double both = double(std::min(first, all)), a = double(all), f = double(first);
  const std::array<double, kNumbers> z = CenteredNormals(draws), w = CenteredNormals(draws);
  std::array<double, kNumbers> firstOnly{};
  if (first > all) firstOnly = CenteredNormals(draws);
  const double bothSpread = std::sqrt(both / kNumbers), aloneSpread = std::sqrt((f - both) / kNumbers),
               wholeSpread = std::sqrt(both * kLeft + (a - both) * kSix);
  for (size_t n = 0; n < kNumbers; ++n) {
    const double deviation = bothSpread * z[n];
    firstBall[n] += f / kNumbers + deviation + aloneSpread * firstOnly[n];
    whole[n] += 6 * a / kNumbers + kBeta * deviation + wholeSpread * w[n];
  }
}

}  // namespace

void FairHistory(std::span<const int64_t> all, std::span<const int64_t> first, FairDraws& draws, ClassCounts& counts,
                 int64_t oneByOne) {
  counts.all.resize(all.size());
  counts.first.resize(all.size());
  for (size_t c = 0; c < all.size(); ++c) {
    counts.all[c].fill(0);
    counts.first[c].fill(0);
    const int64_t drawings = std::max(all[c], first[c]);
    if (drawings == 0) continue;
    if (drawings < oneByOne)
      DrawnOneByOne(all[c], first[c], draws, counts.all[c], counts.first[c]);
    else
      FromTheLaw(all[c], first[c], draws, counts.all[c], counts.first[c]);
  }
}

}  // namespace drawstat::report
