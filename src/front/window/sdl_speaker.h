#pragma once
// The speaker through SDL audio. The device (and SDL's audio with it) is
// open only while something sounds, so that a quiet program has no audio
// thread waking it.

#include <SDL.h>

#include <chrono>
#include <optional>
#include <vector>

#include "front/common/square_wave.h"
#include "pc/host.h"

namespace front {

class SdlSpeaker {
 public:
  using Clock = std::chrono::steady_clock;
  SdlSpeaker() = default;
  ~SdlSpeaker() { Close(); }
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // Starts the tones and returns. They follow what still sounds, unless that
  // is more than a moment behind the program: then it is cut off, so that
  // what is heard keeps up with what is shown.
  void Play(const std::vector<pc::Tone>& tones);
  // Closes the device once everything has sounded. Returns when to call it
  // again; nothing once the device is closed.
  std::optional<Clock::time_point> Tend(Clock::time_point now);
  bool open() const { return device_ != 0; }
  void Close();

 private:
  bool Open();
  Clock::duration Queued() const;

  SDL_AudioDeviceID device_ = 0;
  bool unavailable_ = false;  // no audio here: stay quiet without trying again
  int rate_ = 0;
  std::optional<SquareWave> wave_;
  std::vector<int16_t> samples_;
  Clock::time_point doneBy_;
};

}  // namespace front
