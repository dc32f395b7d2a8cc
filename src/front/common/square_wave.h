#pragma once
// The speaker's tones as samples. The PC's timer drove the speaker with a
// square wave; so does this, at a moderate level.

#include <cstdint>
#include <vector>

#include "pc/host.h"

namespace front {

class SquareWave {
 public:
  static constexpr int kDefaultRate = 44100;
  explicit SquareWave(int sampleRate = kDefaultRate, int16_t amplitude = 6000);
  int sampleRate() const { return rate_; }

  // Appends the samples of `tones`. Each tone starts its wave afresh; the
  // parts of a sample that a tone's length leaves over are carried to the
  // next tone, so that a long tune keeps its time. Rests, and tones too high
  // for the rate, are silence; a tone longer than a minute is cut there.
  void Render(const std::vector<pc::Tone>& tones, std::vector<int16_t>& out);

 private:
  int rate_;
  int16_t amplitude_;
  double carry_ = 0;  // of a sample, owed by the tones so far
};

}  // namespace front
