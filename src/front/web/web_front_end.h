#pragma once
// The web front end: the PC in a browser tab. The screen on the page's
// canvas pixel for pixel and beside it as text with its choices, keys from
// the page, the speaker through Web Audio.
// The page itself (src/front/web/site/page.js) keeps the files and the
// events; waiting for either yields to the browser (Asyncify), so that the
// program below waits as it does everywhere else, in the wait loop.

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "front/common/blink_clock.h"
#include "front/common/front_end.h"
#include "front/common/wait_loop.h"

namespace front {

class WebFrontEnd : public FrontEnd, private WaitLoop::Parts {
 public:
  using Clock = std::chrono::steady_clock;

  pc::DisplayKind display() const override { return pc::DisplayKind::kVga; }
  void Attach(pc::Video& video) override;
  void Finish() override;
  void GatherKeys(pc::Keyboard& keyboard, bool block) override { loop_.GatherKeys(keyboard, block); }
  void Idle(pc::Keyboard& keyboard) override { loop_.Idle(keyboard); }
  void Sound(const std::vector<pc::Tone>& tones) override;
  void Pause(pc::Keyboard& keyboard, Clock::time_point until) override { loop_.Pause(keyboard, until); }

  // The run is over: the page says so, with `message` (a refusal, a fatal
  // error) when there is one, and offers to start again.
  static void Ended(int status, const std::string& message);

 private:
  // The blink phase that shows at `now` on the screen as last drawn.
  BlinkPhase PhaseAt(Clock::time_point now) const;
  // The screen differs from the one last drawn (a blink aside).
  bool ScreenChanged() const;
  // Tells the page the screen as text, with its choices, where it has
  // changed: whenever the program waits, and while it works a few times a second.
  void TellScreen(bool waiting);

  // The wait loop's parts. The keys the page has taken since; the canvas
  // drawn when the screen has changed or blinked since; once a frame while
  // the program works, and whenever it waits, the page gets its turn.
  Clock::time_point Now() const override { return Clock::now(); }
  int TakeInput(pc::Keyboard& keyboard) override;
  bool Changed(Clock::time_point now) const override;
  void Present(Clock::time_point now) override;
  void Tend(Clock::time_point now) override;
  void Settled() override;
  std::optional<Clock::time_point> NextWake(Clock::time_point now) override;
  void Sleep(std::optional<Clock::time_point> until) override;

  pc::Video* video_ = nullptr;
  Clock::time_point start_ = Clock::now();
  uint64_t shownGeneration_ = 0, shownMode_ = 0;
  bool helpArmed_ = false;  // as the keyboard was when keys were last taken
  // The screen as the page was last told it (its generation, mode and
  // notes, and whether F1 was the help key), and when.
  struct Told {
    uint64_t generation = ~uint64_t(0), mode = 0, notes = 0;
    bool help = false;
    bool operator==(const Told&) const = default;
  } told_;
  Clock::time_point toldAt_;
  BlinkPhase shownPhase_;
  bool cursorBlinks_ = false, textBlinks_ = false;
  bool repaint_ = true;
  std::array<bool, 4> held_{};  // the pictures of the blink phases the page holds
  WaitLoop loop_{*this};
};

}  // namespace front
