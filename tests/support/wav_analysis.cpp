/*
 * Reads a WAV file held in memory into samples, then splits them into loud stretches with a start,
 * a length and a pitch. ReadWav accepts one fixed layout, a 44-byte header with the samples right
 * behind it.
 */
#include "support/wav_analysis.h"

#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {
uint32_t Le(std::string_view b, size_t at, int bytes) {
  // Goes from the last byte down, as the file is little-endian: bytes 0x44 0xAC give 0xAC44 =
  // 44100.
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + size_t(i)]);
  return v;
}
}  // namespace

std::optional<WavSound> ReadWav(std::string_view b) {
  if (b.size() < 44 || b.substr(0, 4) != "RIFF" || b.substr(8, 8) != "WAVEfmt " || b.substr(36, 4) != "data")
    return std::nullopt;
  if (Le(b, 4, 4) != b.size() - 8 || Le(b, 20, 2) != 1 || Le(b, 22, 2) != 1 || Le(b, 34, 2) != 16) return std::nullopt;
  const uint32_t data = Le(b, 40, 4);
  if (data != b.size() - 44 || data % 2 != 0) return std::nullopt;
  WavSound s;
  s.rate = int(Le(b, 24, 4));
  if (s.rate <= 0 || Le(b, 28, 4) != uint32_t(s.rate) * 2) return std::nullopt;
  for (size_t at = 44; at < b.size(); at += 2) s.samples.push_back(int16_t(Le(b, at, 2)));
  return s;
}

std::vector<Sounding> Soundings(const WavSound& s) {
  std::vector<Sounding> out;
  const auto loud = [](int16_t v) { return std::abs(int(v)) > 64; };
  const size_t n = s.samples.size();
  for (size_t i = 0; i < n;) {
    if (!loud(s.samples[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    std::vector<size_t> rising;
    while (end < n && loud(s.samples[end])) {
      // Both neighbours are loud here, so an edge is a jump from below -64 to above 64.
      if (end > i && s.samples[end - 1] < 0 && s.samples[end] > 0) rising.push_back(end);
      ++end;
    }
    Sounding sounding;
    sounding.start = double(i) / s.rate;
    sounding.seconds = double(end - i) / s.rate;
    // Edges at samples 100, 200 and 300 span two periods: 2 * 44100 / 200 = 441 Hz.
    if (rising.size() >= 2)
      sounding.hertz = double(rising.size() - 1) * s.rate / double(rising.back() - rising.front());
    out.push_back(sounding);
    i = end;
  }
  return out;
}

}  // namespace testing_support
