#include "front/web/web_front_end.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "front/common/screen_dump.h"
#include "front/web/dom_keys.h"
#include "front/web/screen_text.h"
#include "pc/keyboard.h"
#include "pc/video.h"

// The page's side of each call is in site/page.js (Module.drawstat).
// clang-format off
EM_JS(void, web_show, (const uint8_t* rgba, int width, int height, int slot), {
  Module.drawstat.show(HEAPU8.slice(rgba, rgba + width * height * 4), width, height, slot);
});
EM_JS(void, web_show_kept, (int slot), { Module.drawstat.showKept(slot); });
EM_JS(int, web_take_key, (char* key, int keySize, char* code, int codeSize), {
  const k = Module.drawstat.takeKey();
  if (!k) return -1;
  stringToUTF8(k.key, key, keySize);
  stringToUTF8(k.code, code, codeSize);
  return k.modifiers;
});
EM_ASYNC_JS(void, web_wait, (double milliseconds), { await Module.drawstat.wait(milliseconds); });
EM_ASYNC_JS(void, web_yield, (), { await Module.drawstat.yield(); });
EM_JS(void, web_sound, (const double* tones, int count), {
  Module.drawstat.sound(HEAPF64.slice(tones >> 3, (tones >> 3) + 2 * count));
});
EM_JS(void, web_settle, (), { Module.drawstat.settle(); });
EM_JS(void, web_screen, (const char* json), { Module.drawstat.screen(JSON.parse(UTF8ToString(json))); });
EM_JS(void, web_ended, (int status, const char* message), {
  Module.drawstat.ended(status, UTF8ToString(message));
});
// clang-format on

namespace front {

void WebFrontEnd::Attach(pc::Video& video) {
  video_ = &video;
  repaint_ = true;
  Present(Clock::now());
}

void WebFrontEnd::Finish() {
  Present(Clock::now());
  web_settle();
  video_ = nullptr;
}

void WebFrontEnd::Ended(int status, const std::string& message) { web_ended(status, message.c_str()); }

int WebFrontEnd::TakeInput(pc::Keyboard& keyboard) {
  helpArmed_ = keyboard.helpArmed();  // as it is when the program waits: it takes keys first
  int delivered = 0;
  char key[64], code[64];
  for (int modifiers; (modifiers = web_take_key(key, sizeof key, code, sizeof code)) >= 0;) {
    if (std::optional<pc::Key> k = KeyFromDom(key, code, modifiers)) {
      keyboard.Push(*k);
      ++delivered;
    }
  }
  return delivered;
}

std::optional<WebFrontEnd::Clock::time_point> WebFrontEnd::NextWake(Clock::time_point now) {
  if (std::optional<std::chrono::nanoseconds> blink = NextBlink(now - start_, cursorBlinks_, textBlinks_))
    return start_ + std::chrono::duration_cast<Clock::duration>(*blink);
  return std::nullopt;
}

void WebFrontEnd::Sleep(std::optional<Clock::time_point> until) {
  TellScreen(true);
  // Without a time to wake, only a key (or the page's own events) wakes it.
  const double ms =
      until ? std::max(0.0, std::chrono::duration<double, std::milli>(*until - Clock::now()).count()) : -1;
  web_wait(ms);
}

// A program that works, or asks for keys again and again, must still let the page live.
void WebFrontEnd::Tend(Clock::time_point) { web_yield(); }

void WebFrontEnd::Settled() { web_settle(); }  // what the program wrote is kept whole while it waits

void WebFrontEnd::Sound(const std::vector<pc::Tone>& tones) {
  Present(Clock::now());  // what the program drew before it sounded
  std::vector<double> pairs;
  pairs.reserve(tones.size() * 2);
  for (const pc::Tone& t : tones) pairs.insert(pairs.end(), {t.hertz, t.seconds});
  if (!tones.empty()) web_sound(pairs.data(), int(tones.size()));
}

BlinkPhase WebFrontEnd::PhaseAt(Clock::time_point now) const {
  const BlinkPhase at = BlinkAt(now - start_);
  return {!cursorBlinks_ || at.cursor, !textBlinks_ || at.text};
}

bool WebFrontEnd::ScreenChanged() const {
  return repaint_ || video_->generation() != shownGeneration_ || video_->modeSerial() != shownMode_;
}

bool WebFrontEnd::Changed(Clock::time_point now) const {
  return video_ && (ScreenChanged() || PhaseAt(now) != shownPhase_);
}

void WebFrontEnd::TellScreen(bool waiting) {
  if (!video_) return;
  const pc::Video& v = *video_;
  const Told now{v.generation(), v.modeSerial(), v.notes().serial(), helpArmed_};
  if (now == told_) return;
  // While the program works, a few times a second is enough for a reader
  // of the text, whose every change a screen reader may be told.
  const Clock::time_point at = Clock::now();
  if (!waiting && at < toldAt_ + std::chrono::milliseconds(250)) return;
  web_screen(ScreenJson(v, helpArmed_).c_str());
  told_ = now;
  toldAt_ = at;
}

void WebFrontEnd::Present(Clock::time_point now) {
  if (!video_) return;
  const pc::Video& v = *video_;
  cursorBlinks_ = CursorShows(v);
  textBlinks_ = AnyBlinking(v);
  const BlinkPhase phase = PhaseAt(now);
  const bool changed = ScreenChanged();
  TellScreen(false);
  if (!changed && phase == shownPhase_) return;
  // A blink shows a picture the page still holds: only a change of the
  // screen has it drawn again.
  if (changed) held_ = {};
  const int slot = (phase.cursor ? 1 : 0) + (phase.text ? 2 : 0);
  if (held_[slot]) {
    web_show_kept(slot);
  } else {
    const Picture p = RenderPicture(v, phase.cursor, phase.text);
    std::vector<uint8_t> rgba(size_t(p.width) * p.height * 4, 255);
    for (size_t i = 0, n = size_t(p.width) * p.height; i < n; ++i) std::copy_n(&p.rgb[i * 3], 3, &rgba[i * 4]);
    web_show(rgba.data(), p.width, p.height, slot);
    held_[slot] = true;
  }
  shownGeneration_ = v.generation();
  shownMode_ = v.modeSerial();
  shownPhase_ = phase;
  repaint_ = false;
}

}  // namespace front
