#include "front/window/window_front_end.h"

#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "front/common/readable_wait.h"
#include "front/common/signals.h"
#include "front/window/sdl_keys.h"
#include "front/window/sdl_library.h"
#include "front/window/window_layout.h"
#include "front/window/x_connection.h"
#include "pc/errors.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace front {

namespace {
// Why SDL found no display: none named, or the ones named do not answer.
std::string NoDisplay() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(variable); value && *value)
      named += (named.empty() ? "" : ", ") + std::string(variable) + "=" + value;
  if (named.empty()) return "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
  return "no display answers (" + named + ")";
}
}  // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Open(std::string& error) {
  if (!sdl::Load(error)) return nullptr;
  // Signals are the program's (front/common/signals.h), not SDL's.
  sdl::SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl::SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (sdl::Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + sdl::GetError();
    return nullptr;
  }
  // Where no display answers, SDL falls back to drawing nowhere: a window
  // nobody sees, waiting for keys nobody can type. Only on request.
  const char* driver = sdl::GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
      !(asked && !strcasecmp(asked, driver))) {
    sdl::Quit();
    error = "cannot open a window: " + NoDisplay();
    return nullptr;
  }
  std::unique_ptr<WindowFrontEnd> w(new WindowFrontEnd);
  w->sdlStarted_ = true;
  // The program reads keys only: a press of the mouse may type one (see
  // Point), its other events and key releases need not wake it.
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_KEYUP}) sdl::EventState(type, SDL_IGNORE);
  SDL_Rect desktop{0, 0, 1024, 768};
  sdl::GetDisplayUsableBounds(0, &desktop);
  if (!w->painter_.Open(FirstScale(desktop.w, desktop.h), error)) return nullptr;
  w->wait_ = EventWaitFor(driver ? driver : "");
  if (w->wait_.onXConnection) {
    w->xConnection_ = XConnection(w->painter_.window());
    if (w->xConnection_ < 0) w->wait_ = LookingNowAndThen();
  }
  w->signalEvent_ = sdl::RegisterEvents(1);
  if (w->wait_.bySdl && w->signalEvent_ != Uint32(-1))
    w->signalWatcher_.emplace([type = w->signalEvent_] {
      SDL_Event event{};
      event.type = type;
      sdl::PushEvent(&event);
    });
  sdl::StartTextInput();
  return w;
}

WindowFrontEnd::~WindowFrontEnd() { Finish(); }

void WindowFrontEnd::Attach(pc::Video& video) {
  video_ = &video;
  repaint_ = true;
  Show(Clock::now());
}

void WindowFrontEnd::Finish() {
  // The watcher goes first since its callback pushes SDL events, and the audio device and the
  // window go before SDL itself. A second call, as from the destructor, finds nothing left to do.
  signalWatcher_.reset();
  speaker_.Close();
  painter_.Close();
  video_ = nullptr;
  if (sdlStarted_) sdl::Quit();
  sdlStarted_ = false;
}

int WindowFrontEnd::Handle(const SDL_Event& event, pc::Keyboard& keyboard) {
  switch (event.type) {
    case SDL_QUIT: throw pc::ProgramEnd{0};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: throw pc::ProgramEnd{0};
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: painter_.Redraw(); break;
        default: break;
      }
      return 0;
    case SDL_KEYDOWN: {
      const SDL_Keycode sym = event.key.keysym.sym;
      const uint16_t mod = event.key.keysym.mod;
      if (TogglesFullScreen(sym, mod)) {
        if (!event.key.repeat) painter_.ToggleFullScreen();
        return 0;
      }
      std::optional<pc::Key> key = KeyFromSdl(sym, mod);
      altKey_ = key && key->extended() && (mod & KMOD_LALT);
      if (!key) return 0;
      keyboard.Push(*key);
      return 1;
    }
    case SDL_TEXTINPUT: {
      if (std::exchange(altKey_, false)) return 0;  // the character of an Alt key, which is its own
      const std::vector<pc::Key> keys = KeysFromText(event.text.text);
      for (const pc::Key& key : keys) keyboard.Push(key);
      return int(keys.size());
    }
    case SDL_MOUSEBUTTONDOWN:
      return event.button.button == SDL_BUTTON_LEFT ? Point(event.button.x, event.button.y, keyboard) : 0;
    default:
      if (event.type == signalEvent_) signals::Notice();
      return 0;
  }
}

int WindowFrontEnd::Point(int x, int y, pc::Keyboard& keyboard) {
  if (!video_) return 0;
  const std::optional<CellSpot> cell = CellUnder(painter_.placed(), x, y, video_->columns(), video_->rows());
  const std::optional<pc::Key> key = cell ? video_->notes().KeyAt(cell->row, cell->col) : std::nullopt;
  if (!key) return 0;
  keyboard.Push(*key);
  return 1;
}

int WindowFrontEnd::TakeInput(pc::Keyboard& keyboard) {
  int delivered = 0;
  for (SDL_Event event; sdl::PollEvent(&event);) delivered += Handle(event, keyboard);
  return delivered;
}

void WindowFrontEnd::Sleep(std::optional<Clock::time_point> until) {
  if (!wait_.bySdl) {
    if (xConnection_ >= 0) {
      // What Xlib read while the window was drawn waits in its queue, not on
      // the connection; the pump also sends what was drawn.
      sdl::PumpEvents();
      if (sdl::HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;  // the event stays queued for TakeInput
    }
    if (wait_.pumpEvery) until = Earliest(until, Clock::now() + *wait_.pumpEvery);
    WaitReadable({signals::WakeFd(), xConnection_}, until);
    return;
  }
  // The event stays queued for TakeInput.
  if (!until) {
    sdl::WaitEvent(nullptr);
    return;
  }
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now()).count();
  sdl::WaitEventTimeout(nullptr, int(std::clamp<int64_t>(ms, 1, INT_MAX)));
}

void WindowFrontEnd::Sound(const std::vector<pc::Tone>& tones) {
  Show(Clock::now());  // what the program drew before it sounded
  speaker_.Play(tones);
}

BlinkPhase WindowFrontEnd::PhaseAt(BlinkPhase at) const {
  return {!cursorBlinks_ || at.cursor, !textBlinks_ || at.text};
}

bool WindowFrontEnd::ScreenChanged() const {
  return repaint_ || video_->generation() != shownGeneration_ || video_->modeSerial() != shownMode_;
}

bool WindowFrontEnd::Changed(Clock::time_point now) const {
  if (!video_ || !painter_.isOpen()) return false;
  return ScreenChanged() || PhaseAt(BlinkAt(now - start_)) != shownPhase_ || painter_.Stale();
}

void WindowFrontEnd::Show(Clock::time_point now, std::optional<BlinkPhase> forced) {
  if (!video_ || !painter_.isOpen()) return;
  const pc::Video& v = *video_;
  cursorBlinks_ = CursorShows(v);
  textBlinks_ = AnyBlinking(v);
  const BlinkPhase phase = PhaseAt(forced.value_or(BlinkAt(now - start_)));
  const bool changed = ScreenChanged();
  if (!changed && phase == shownPhase_ && !painter_.Stale()) return;
  if (changed) painter_.Forget();
  const int slot = (phase.cursor ? 1 : 0) + (phase.text ? 2 : 0);
  if (!painter_.Holds(slot)) painter_.Keep(slot, ToDisplay(RenderPicture(v, phase.cursor, phase.text)));
  painter_.Show(slot);
  shownGeneration_ = v.generation();
  shownMode_ = v.modeSerial();
  shownPhase_ = phase;
  repaint_ = false;
}

std::optional<WindowFrontEnd::Clock::time_point> WindowFrontEnd::NextWake(Clock::time_point now) {
  std::optional<Clock::time_point> wake = speaker_.Tend(now);
  if (std::optional<std::chrono::nanoseconds> blink = NextBlink(now - start_, cursorBlinks_, textBlinks_))
    wake = Earliest(wake, start_ + std::chrono::duration_cast<Clock::duration>(*blink));
  return wake;
}

Picture WindowFrontEnd::Screenshot(BlinkPhase phase) {
  Show(Clock::now(), phase);
  return painter_.ReadBack();
}

std::unique_ptr<FrontEnd> MakeWindowFrontEnd(std::string& error) { return WindowFrontEnd::Open(error); }

}  // namespace front
