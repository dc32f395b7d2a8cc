#pragma once
// The web front end: the PC in a browser tab. The screen on the page's
// canvas pixel for pixel, keys from the page, the speaker through Web Audio.
// The page itself (src/front/web/site/page.js) keeps the files and the
// events; waiting for either yields to the browser (Asyncify), so that the
// program below waits as it does everywhere else.

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "front/common/blink_clock.h"
#include "front/common/front_end.h"

namespace front {

class WebFrontEnd : public FrontEnd {
 public:
  using Clock = std::chrono::steady_clock;

  pc::DisplayKind display() const override { return pc::DisplayKind::kVga; }
  void Attach(pc::Video& video) override;
  void Finish() override;
  void GatherKeys(pc::Keyboard& keyboard, bool block) override;
  void Idle(pc::Keyboard& keyboard) override;
  void Sound(const std::vector<pc::Tone>& tones) override;
  void Pause(pc::Keyboard& keyboard, Clock::time_point until) override;

  // The run is over: the page says so, with `message` (a refusal, a fatal
  // error) when there is one, and offers to start again.
  static void Ended(int status, const std::string& message);

 private:
  // The keys the page has taken since; the number delivered.
  int TakeKeys(pc::Keyboard& keyboard);
  // Draws the canvas when the screen has changed or blinked since.
  void Present();
  // Yields to the page until a key, or `until`, or the next blink.
  void Wait(std::optional<Clock::time_point> until);

  pc::Video* video_ = nullptr;
  Clock::time_point start_ = Clock::now();
  Clock::time_point nextFrame_;
  uint64_t shownGeneration_ = 0, shownMode_ = 0;
  BlinkPhase shownPhase_;
  bool cursorBlinks_ = false, textBlinks_ = false;
  bool repaint_ = true;
  std::array<bool, 4> held_{};  // the pictures of the blink phases the page holds
};

}  // namespace front
