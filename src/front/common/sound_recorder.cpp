/*
 * Renders each batch of tones into the WAV file, then hands the same tones to the next host.
 */
#include "front/common/sound_recorder.h"

namespace front {

void SoundRecorder::Sound(const std::vector<pc::Tone>& tones) {
  samples_.clear();
  wave_.Render(tones, samples_);
  wav_.Append(samples_);
  next_.Sound(tones);
}

bool SoundRecorder::Close(std::string& error) {
  if (wav_.Close()) return true;
  error = wav_.error();
  return false;
}

}  // namespace front
