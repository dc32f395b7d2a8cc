#include "runtime/random.h"

#include <cmath>
#include <cstdint>

namespace drawstat {

namespace {
// A 24-bit linear congruential generator, as BASIC's RND used.
uint32_t state = 0x50000;
}  // namespace

void Randomize(double seed) {
  const auto s = uint32_t(std::fmod(std::fabs(seed) * 65536.0, 16777216.0));
  state = (s ^ (s >> 8) ^ 0x50000) & 0xFFFFFF;
}

float Rnd() {
  state = (state * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return float(state) / 16777216.0f;
}

}  // namespace drawstat
