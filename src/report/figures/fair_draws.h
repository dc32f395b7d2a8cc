#pragma once
// The report's source of fair drawings: a small generator of its own
// (splitmix64), so that the same seed gives the same histories with every
// standard library. The simulations draw tens of millions of numbers.

#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

#include "report/figures/statistics.h"

namespace drawstat::report {

class FairDraws {
 public:
  explicit FairDraws(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A number below `n` (at most 2^32), every one equally likely: the high
  // half of a 64-bit product, the few biased draws drawn again (Lemire's method).
  uint32_t Below(uint32_t n) {
    uint64_t m = (Next() >> 32) * n;
    if (uint32_t(m) < n) {
      const uint32_t threshold = (0 - n) % n;
      while (uint32_t(m) < threshold) m = (Next() >> 32) * n;
    }
    return uint32_t(m >> 32);
  }

  // Counts one fair drawing of k different numbers 0-49 (number - 1) into
  // `counts`: the first k places of a partial shuffle of `deck`, which holds
  // 0-49 in any order and is left in another.
  void DrawInto(std::array<int64_t, kNumbers>& counts, int k, std::array<int, kNumbers>& deck) {
    for (int i = 0; i < k; ++i) {
      std::swap(deck[size_t(i)], deck[size_t(i) + Below(uint32_t(kNumbers - i))]);
      ++counts[size_t(deck[size_t(i)])];
    }
  }

  // A number in [0, 1), of 53 random bits.
  double Uniform() { return double(Next() >> 11) * 0x1.0p-53; }

  // A standard normal number (Box and Muller's method, both of its pair used).
  double Normal() {
    if (spare_) {
      spare_ = false;
      return second_;
    }
    const double radius = std::sqrt(-2 * std::log(1 - Uniform())), angle = 6.283185307179586 * Uniform();
    second_ = radius * std::sin(angle);
    spare_ = true;
    return radius * std::cos(angle);
  }

  // Six different numbers 0-49 (number - 1), in drawn order.
  std::array<int, 6> Drawing() {
    std::array<int, kNumbers> balls;
    std::iota(balls.begin(), balls.end(), 0);
    std::array<int, 6> drawn{};
    for (int i = 0; i < 6; ++i) {
      std::swap(balls[size_t(i)], balls[size_t(i) + Below(uint32_t(kNumbers - i))]);
      drawn[size_t(i)] = balls[size_t(i)];
    }
    return drawn;
  }

 private:
  uint64_t state_;
  double second_ = 0;
  bool spare_ = false;
};

}  // namespace drawstat::report
