// The speaker through SDL audio (the dummy driver): the device is open only
// while a sound plays; without audio the program goes on quietly.

#include "front/window/sdl_speaker.h"

#include <gtest/gtest.h>

#include <thread>

#include "sdl_test_environment.h"

namespace {

using Clock = front::SdlSpeaker::Clock;

TEST(SdlSpeaker, OpenOnlyWhileSounding) {
  ASSERT_TRUE(window_test::SdlLoaded());
  ASSERT_EQ(SDL_Init(0), 0);
  front::SdlSpeaker speaker;
  EXPECT_FALSE(speaker.Tend(Clock::now()));
  const Clock::time_point start = Clock::now();
  speaker.Play({{440, 0.1}, {0, 0.05}});
  EXPECT_TRUE(speaker.open());
  EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
  // Play returned at once; the front end looks again when it is told to.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
  std::optional<Clock::time_point> next;
  while ((next = speaker.Tend(Clock::now())) && Clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_until(*next);
  EXPECT_FALSE(speaker.open());
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));  // no audio thread left to wake the program
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));
  SDL_Quit();
}

TEST(SdlSpeaker, NoAudioIsQuiet) {
  setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  ASSERT_TRUE(window_test::SdlLoaded());
  ASSERT_EQ(SDL_Init(0), 0);
  front::SdlSpeaker speaker;
  speaker.Play({{440, 0.1}});
  speaker.Play({{440, 0.1}});
  EXPECT_FALSE(speaker.open());
  EXPECT_FALSE(speaker.Tend(Clock::now()));
  SDL_Quit();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
