#pragma once
// The window front end (SDL2): the screen pixel for pixel, the keyboard,
// the speaker.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "front/common/blink_clock.h"
#include "front/common/front_end.h"
#include "front/common/signal_watcher.h"
#include "front/window/sdl_speaker.h"
#include "front/window/window_painter.h"

namespace front {

class WindowFrontEnd : public FrontEnd {
 public:
  using Clock = std::chrono::steady_clock;
  // Starts SDL's video and opens the window; nothing, with a message, when
  // there is no display to open it on.
  static std::unique_ptr<WindowFrontEnd> Open(std::string& error);
  ~WindowFrontEnd() override;

  pc::DisplayKind display() const override { return pc::DisplayKind::kVga; }
  void Attach(pc::Video& video) override;
  void Finish() override;
  void GatherKeys(pc::Keyboard& keyboard, bool block) override;
  void Idle(pc::Keyboard& keyboard) override;
  void Sound(const std::vector<pc::Tone>& tones) override;
  void Pause(pc::Keyboard& keyboard, Clock::time_point until) override;

  // The window drawn in the given half of the blink cycles (by default the
  // one a picture of the screen shows), at the size of its pixels.
  Picture Screenshot(BlinkPhase phase = {});
  WindowPainter& painter() { return painter_; }

 private:
  WindowFrontEnd() = default;
  // Handles one event; the number of keys it delivered.
  int Handle(const SDL_Event& event, pc::Keyboard& keyboard);
  int TakeEvents(pc::Keyboard& keyboard);
  // Sleeps until an event comes, or `until`, or something blinks or the
  // speaker needs looking after; then handles the event. The number of keys delivered.
  int WaitForEvent(pc::Keyboard& keyboard, std::optional<Clock::time_point> until);
  // Draws the screen when it has changed (or blinked) since it was last
  // drawn; in the blink phase of the moment unless one is given.
  void Present(std::optional<BlinkPhase> forced = std::nullopt);
  // When something next blinks or the speaker needs looking after.
  std::optional<Clock::time_point> NextWake();

  WindowPainter painter_;
  SdlSpeaker speaker_;
  std::optional<SignalWatcher> signalWatcher_;
  Uint32 signalEvent_ = 0;  // a signal came: see signals::Notice
  bool sdlStarted_ = false;
  pc::Video* video_ = nullptr;
  Clock::time_point start_ = Clock::now();
  Clock::time_point nextFrame_;
  uint64_t shownGeneration_ = 0, shownMode_ = 0;
  BlinkPhase shownPhase_;
  bool cursorBlinks_ = false, textBlinks_ = false;
  bool repaint_ = true;
};

std::unique_ptr<FrontEnd> MakeWindowFrontEnd(std::string& error);

}  // namespace front
