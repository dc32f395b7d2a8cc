#pragma once
// The window front end (SDL2): the screen pixel for pixel, the keyboard,
// the speaker. It fills in the wait loop with SDL's events, its frames and
// their blinking, and the speaker.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "front/common/blink_clock.h"
#include "front/common/front_end.h"
#include "front/common/signal_watcher.h"
#include "front/common/wait_loop.h"
#include "front/window/event_wait.h"
#include "front/window/sdl_speaker.h"
#include "front/window/window_painter.h"

namespace front {

class WindowFrontEnd : public FrontEnd, private WaitLoop::Parts {
 public:
  using Clock = std::chrono::steady_clock;
  // Starts SDL's video and opens the window; nothing, with a message, when
  // there is no display to open it on.
  static std::unique_ptr<WindowFrontEnd> Open(std::string& error);
  ~WindowFrontEnd() override;

  pc::DisplayKind display() const override { return pc::DisplayKind::kVga; }
  void Attach(pc::Video& video) override;
  void Finish() override;
  void GatherKeys(pc::Keyboard& keyboard, bool block) override { loop_.GatherKeys(keyboard, block); }
  void Idle(pc::Keyboard& keyboard) override { loop_.Idle(keyboard); }
  void Sound(const std::vector<pc::Tone>& tones) override;
  void Pause(pc::Keyboard& keyboard, Clock::time_point until) override { loop_.Pause(keyboard, until); }

  // The window drawn in the given half of the blink cycles (by default the
  // one a picture of the screen shows), at the size of its pixels.
  Picture Screenshot(BlinkPhase phase = {});
  WindowPainter& painter() { return painter_; }

 private:
  WindowFrontEnd() = default;
  // Handles one event; the number of keys it delivered.
  int Handle(const SDL_Event& event, pc::Keyboard& keyboard);
  // A press of the pointer at x, y of the window: the key of the choice
  // there, if any; the number of keys delivered.
  int Point(int x, int y, pc::Keyboard& keyboard);
  // The blink phase that shows at `at` on the screen as last drawn.
  BlinkPhase PhaseAt(BlinkPhase at) const;
  // The screen differs from the one last drawn (a blink aside).
  bool ScreenChanged() const;
  // Draws the screen when it has changed (or blinked) since it was last
  // drawn; in the blink phase of the moment unless one is given.
  void Show(Clock::time_point now, std::optional<BlinkPhase> forced = std::nullopt);

  // The wait loop's parts.
  Clock::time_point Now() const override { return Clock::now(); }
  int TakeInput(pc::Keyboard& keyboard) override;
  bool Changed(Clock::time_point now) const override;
  void Present(Clock::time_point now) override { Show(now); }
  void Tend(Clock::time_point now) override { speaker_.Tend(now); }
  // When something next blinks or the speaker needs looking after.
  std::optional<Clock::time_point> NextWake(Clock::time_point now) override;
  void Sleep(std::optional<Clock::time_point> until) override;

  WindowPainter painter_;
  SdlSpeaker speaker_;
  EventWait wait_;
  int xConnection_ = -1;                        // see EventWait::onXConnection
  std::optional<SignalWatcher> signalWatcher_;  // where SDL waits: a signal wakes it
  Uint32 signalEvent_ = 0;                      // a signal came: see signals::Notice
  bool sdlStarted_ = false;
  pc::Video* video_ = nullptr;
  Clock::time_point start_ = Clock::now();
  uint64_t shownGeneration_ = 0, shownMode_ = 0;
  BlinkPhase shownPhase_;
  bool cursorBlinks_ = false, textBlinks_ = false;
  bool repaint_ = true;
  bool altKey_ = false;  // the last key down was an Alt key: its text goes
  WaitLoop loop_{*this};
};

std::unique_ptr<FrontEnd> MakeWindowFrontEnd(std::string& error);

}  // namespace front
