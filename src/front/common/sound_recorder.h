#pragma once
// Records everything the speaker plays into a WAV file, in front of any
// front end: the PC talks to the recorder, which passes every call on.

#include <string>

#include "front/common/square_wave.h"
#include "front/common/wav_file.h"
#include "pc/host.h"

namespace front {

class SoundRecorder : public pc::Host {
 public:
  explicit SoundRecorder(pc::Host& next) : next_(next) {}
  // False with a message when the file cannot be written.
  bool Open(const std::string& path, std::string& error) { return wav_.Open(path, wave_.sampleRate(), error); }
  // After the run: false with a message when some sound did not reach the file.
  bool Close(std::string& error);

  void GatherKeys(pc::Keyboard& keyboard, bool block) override { next_.GatherKeys(keyboard, block); }
  void Idle(pc::Keyboard& keyboard) override { next_.Idle(keyboard); }
  void Pause(pc::Keyboard& keyboard, std::chrono::steady_clock::time_point until) override {
    next_.Pause(keyboard, until);
  }
  // Sounds follow one another in the file as the program made them; the
  // time the program spends between them is not recorded.
  void Sound(const std::vector<pc::Tone>& tones) override;
  int WakeFd() override { return next_.WakeFd(); }

 private:
  pc::Host& next_;
  SquareWave wave_;
  WavFile wav_;
  std::vector<int16_t> samples_;
};

}  // namespace front
