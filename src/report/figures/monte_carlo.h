#pragma once
// The one rule of every figure the report simulates. Of `histories` fair
// histories, `found` are at least as extreme as the data; the figure is
// (found + 1) / (histories + 1): the data counted as one history more, so
// that it is never 0 and, as a p-value, never too small however few
// histories were drawn (the chance that it is at most a level is at most
// that level). Its standard error is sqrt(p (1 - p) / histories).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace drawstat::report {

struct MonteCarlo {
  double pValue = 1;  // (found + 1) / (histories + 1)
  double standardError = 0;
  int64_t histories = 0;
  uint64_t seed = 0;
  bool operator==(const MonteCarlo&) const = default;
};

MonteCarlo FromFound(int64_t found, int64_t histories, uint64_t seed);

// How many histories are drawn: in batches, at least `least` and at most
// `most`, until every figure's standard error is at most `error` or, with
// no `error`, at most half a unit of its second significant digit.
struct Stopping {
  int64_t batch = 10000;
  int64_t least = 20000;
  int64_t most = 1000000;
  double error = 0;
};
bool PreciseEnough(const MonteCarlo& figure, const Stopping& stopping);

// How many fair histories the simulated figures may draw: the report's own
// numbers, or fewer where a test judges hundreds of fair histories, each
// with simulated figures of its own, and needs less precision of them.
struct Simulations {
  int64_t pValue = 1000000;  // for each simulated p-value (the rule above mostly stops far sooner)
  int64_t family = 40000;    // for the scan's family chances
};

// Fair histories from `draws` (a seeded generator) until `stopping` says
// so: `history(draws, found)` draws one and adds 1 to found[i] for every
// figure i it matches or passes.
template <size_t N, class Draws, class History>
std::array<MonteCarlo, N> Simulate(Draws& draws, uint64_t seed, const Stopping& stopping, History&& history) {
  std::array<int64_t, N> found{};
  std::array<MonteCarlo, N> figures{};
  int64_t histories = 0;
  while (histories < stopping.most) {
    const int64_t end = std::min(stopping.most, histories + std::max<int64_t>(stopping.batch, 1));
    for (; histories < end; ++histories) history(draws, found);
    bool precise = histories >= stopping.least;
    for (size_t i = 0; i < N; ++i) {
      figures[i] = FromFound(found[i], histories, seed);
      precise = precise && PreciseEnough(figures[i], stopping);
    }
    if (precise) break;
  }
  return figures;
}

}  // namespace drawstat::report
