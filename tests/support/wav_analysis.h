#pragma once
// Test support: a WAV file of 16-bit mono samples read back, and the sounds
// in it found by their pitch and length.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace testing_support {

struct WavSound {
  int rate = 0;
  std::vector<int16_t> samples;
};
// Nothing unless the bytes are a 16-bit mono PCM WAV file whose sizes agree
// with its length.
std::optional<WavSound> ReadWav(std::string_view bytes);

// A stretch of sound between silences.
struct Sounding {
  double start = 0, seconds = 0;  // in seconds from the start of the file
  double hertz = 0;               // from the wave's rising edges
};
std::vector<Sounding> Soundings(const WavSound& sound);

}  // namespace testing_support
