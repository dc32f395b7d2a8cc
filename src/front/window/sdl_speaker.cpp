/*
 * Renders tones as 16-bit mono samples and queues them on an SDL audio device that Play opens when
 * needed. Play sets doneBy_, the reckoned end of the sound. Tend has to be called again at the
 * time it returns, and closes the device once that time has passed and the queue is empty.
 */
#include "front/window/sdl_speaker.h"

#include "front/window/sdl_library.h"

namespace front {

namespace {
// How far sound may lag behind the program before what lags is dropped.
constexpr auto kMostBehind = std::chrono::milliseconds(500);
// What the device itself still holds once SDL's queue is empty.
constexpr auto kDeviceTail = std::chrono::milliseconds(150);
}  // namespace

bool SdlSpeaker::Open() {
  if (unavailable_) return false;
  if (sdl::InitSubSystem(SDL_INIT_AUDIO) != 0) {
    unavailable_ = true;
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = SquareWave::kDefaultRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  device_ = sdl::OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    sdl::QuitSubSystem(SDL_INIT_AUDIO);
    unavailable_ = true;
    return false;
  }
  // The device may run at another rate than asked, so the wave follows have.freq; at an unchanged
  // rate the old wave is kept.
  if (!wave_ || rate_ != have.freq) wave_.emplace(have.freq);
  rate_ = have.freq;
  sdl::PauseAudioDevice(device_, 0);
  return true;
}

void SdlSpeaker::Close() {
  if (device_ == 0) return;
  sdl::CloseAudioDevice(device_);
  device_ = 0;
  sdl::QuitSubSystem(SDL_INIT_AUDIO);
}

SdlSpeaker::Clock::duration SdlSpeaker::Queued() const {
  // Two bytes a sample: at 44100 samples a second, 88200 queued bytes are one second.
  const double seconds = double(sdl::GetQueuedAudioSize(device_)) / (2.0 * rate_);
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void SdlSpeaker::Play(const std::vector<pc::Tone>& tones) {
  if (tones.empty() || (device_ == 0 && !Open())) return;
  if (Queued() > kMostBehind) sdl::ClearQueuedAudio(device_);
  samples_.clear();
  wave_->Render(tones, samples_);
  if (!samples_.empty()) sdl::QueueAudio(device_, samples_.data(), Uint32(samples_.size() * sizeof(int16_t)));
  doneBy_ = Clock::now() + Queued() + kDeviceTail;
}

std::optional<SdlSpeaker::Clock::time_point> SdlSpeaker::Tend(Clock::time_point now) {
  if (device_ == 0) return std::nullopt;
  if (now < doneBy_) return doneBy_;
  if (sdl::GetQueuedAudioSize(device_) == 0) {
    Close();
    return std::nullopt;
  }
  // The queue has outlasted the reckoning, so the deadline moves on by what is left in it.
  doneBy_ = now + Queued() + kDeviceTail;
  return doneBy_;
}

}  // namespace front
