#pragma once
// The PC speaker: a beep, and tunes in music macro notation.

#include <string_view>
#include <vector>

#include "pc/host.h"

namespace pc {

// Turns a music macro string (the notation of BASIC's PLAY) into tones:
// notes A-G with #, + or -, lengths, dots, L, O, <, >, T, P or R, N.
std::vector<Tone> ParseMusic(std::string_view music);

class Speaker {
 public:
  explicit Speaker(Host& host) : host_(host) {}
  void Beep();
  void Play(std::string_view music);
  int beeps() const { return beeps_; }
  int tunes() const { return tunes_; }  // how many tunes have been played
  const std::vector<Tone>& lastTune() const { return lastTune_; }

 private:
  Host& host_;
  int beeps_ = 0;
  int tunes_ = 0;
  std::vector<Tone> lastTune_;
};

}  // namespace pc
