// The speaker's sound as a square wave, and --sound's WAV file of it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "front/common/options.h"
#include "front/common/sound_recorder.h"
#include "front/common/square_wave.h"
#include "pc/pc.h"
#include "support/temp_dir.h"
#include "support/wav_analysis.h"

using testing_support::ReadWav;
using testing_support::Soundings;
using testing_support::TempDir;

namespace {

// The front end behind the recorder: it must still hear every sound.
struct CountingHost : pc::NullHost {
  void Sound(const std::vector<pc::Tone>& tones) override { sounds.push_back(tones); }
  std::vector<std::vector<pc::Tone>> sounds;
};

class SoundRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(recorder_.Open(path_, error)) << error;
  }
  // What is recorded so far: in the new file until Close, then in the named one.
  std::vector<testing_support::Sounding> Recorded() {
    std::string name = "sound.wav";
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      if (entry.path().filename().string().starts_with(".sound.wav.")) name = entry.path().filename().string();
    auto wav = ReadWav(dir_.Read(name));
    EXPECT_TRUE(wav) << "not a whole WAV file";
    return wav ? Soundings(*wav) : std::vector<testing_support::Sounding>{};
  }
  TempDir dir_;
  std::string path_ = (dir_.path() / "sound.wav").string();
  CountingHost next_;
  front::SoundRecorder recorder_{next_};
  pc::Pc machine_{recorder_};
};

TEST_F(SoundRecordingTest, EndTuneIsThreeThirtySecondNotesEGE) {
  machine_.speaker().Play("L32ege");
  std::string error;
  ASSERT_TRUE(recorder_.Close(error)) << error;
  const auto notes = Recorded();
  ASSERT_EQ(notes.size(), 3u);
  const double hertz[] = {329.63, 392.00, 329.63};
  // A thirty-second note at 120 quarters a minute lasts 62.5 ms, of which
  // the normal legato sounds seven eighths.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(notes[i].hertz, hertz[i], hertz[i] * 0.005) << i;
    EXPECT_NEAR(notes[i].seconds, 0.0625 * 7 / 8, 0.0005) << i;
    EXPECT_NEAR(notes[i].start, 0.0625 * i, 0.0005) << i;
  }
  EXPECT_EQ(next_.sounds.size(), 1u);
}

TEST_F(SoundRecordingTest, FileIsWholeAfterEverySoundAndTheyFollowOneAnother) {
  machine_.speaker().Beep();
  auto sounds = Recorded();  // not closed yet
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_NEAR(sounds[0].hertz, 800, 4);
  EXPECT_NEAR(sounds[0].seconds, 0.25, 0.0005);
  machine_.speaker().Play("P8 L16 O2 C");
  sounds = Recorded();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_NEAR(sounds[1].start, 0.25 + 0.25, 0.0005);  // after the rest of an eighth
  EXPECT_NEAR(sounds[1].hertz, 65.41, 0.5);
  EXPECT_EQ(next_.sounds.size(), 2u);
}

TEST(SoundRecording, UnwritableFileIsRefused) {
  pc::NullHost next;
  front::SoundRecorder recorder(next);
  std::string error;
  EXPECT_FALSE(recorder.Open("/nonexistent-folder/sound.wav", error));
  EXPECT_NE(error.find("cannot write /nonexistent-folder/sound.wav"), std::string::npos) << error;
}

TEST(SquareWave, KeepsTimeOverManyTonesAndSilencesWhatCannotSound) {
  front::SquareWave wave(44100);
  std::vector<int16_t> out;
  // 441.441 samples each: the fractions must not be lost.
  wave.Render(std::vector<pc::Tone>(1000, {440, 0.01001}), out);
  EXPECT_NEAR(double(out.size()), 441441, 1);

  const struct {
    pc::Tone tone;
    size_t samples;
    bool silent;
  } cases[] = {
      {{0, 0.1}, 4410, true},           // a rest
      {{30000, 0.1}, 4410, true},       // above half the rate
      {{440, -1}, 0, true},             // no length
      {{NAN, 0.1}, 4410, true},         // no pitch
      {{440, INFINITY}, 0, true},       // no sensible length
      {{440, 1e6}, 44100 * 60, false},  // cut at a minute
      {{440, 0.1}, 4410, false},
  };
  for (const auto& c : cases) {
    out.clear();
    front::SquareWave fresh(44100);
    fresh.Render({c.tone}, out);
    EXPECT_EQ(out.size(), c.samples) << c.tone.hertz << " " << c.tone.seconds;
    bool silent = true;
    for (int16_t v : out) silent = silent && v == 0;
    EXPECT_EQ(silent, c.silent) << c.tone.hertz << " " << c.tone.seconds;
  }
}

TEST(SoundOption, NamesTheFile) {
  const char* good[] = {"drawstat", "--sound=out.wav"};
  auto parsed = front::ParseOptions(2, good);
  ASSERT_TRUE(std::holds_alternative<front::Options>(parsed));
  EXPECT_EQ(std::get<front::Options>(parsed).sound, "out.wav");
  const char* empty[] = {"drawstat", "--sound="};
  EXPECT_TRUE(std::holds_alternative<std::string>(front::ParseOptions(2, empty)));
}

}  // namespace
