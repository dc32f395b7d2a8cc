#include "front/common/square_wave.h"

#include <algorithm>
#include <cmath>

namespace front {

namespace {
constexpr double kLongestTone = 60;  // seconds
}

SquareWave::SquareWave(int sampleRate, int16_t amplitude) : rate_(std::max(sampleRate, 1)), amplitude_(amplitude) {}

void SquareWave::Render(const std::vector<pc::Tone>& tones, std::vector<int16_t>& out) {
  for (const pc::Tone& tone : tones) {
    const double seconds = std::isfinite(tone.seconds) ? std::clamp(tone.seconds, 0.0, kLongestTone) : 0.0;
    const double exact = seconds * rate_ + carry_;
    const double whole = std::floor(exact + 0.5);
    carry_ = exact - whole;
    const size_t count = size_t(std::max(whole, 0.0));
    const bool audible = std::isfinite(tone.hertz) && tone.hertz > 0 && tone.hertz < rate_ / 2.0;
    if (!audible) {
      out.insert(out.end(), count, int16_t(0));
      continue;
    }
    // Half periods counted in samples from the tone's start, so that the
    // wave does not drift over a long tone.
    const double halfPeriod = rate_ / (2 * tone.hertz);
    for (size_t i = 0; i < count; ++i) {
      const bool high = (uint64_t(double(i) / halfPeriod) & 1) == 0;
      out.push_back(high ? amplitude_ : int16_t(-amplitude_));
    }
  }
}

}  // namespace front
