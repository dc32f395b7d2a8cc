#include "front/common/wait_loop.h"

#include <algorithm>

#include "front/common/frame_time.h"
#include "front/common/signals.h"
#include "pc/errors.h"
#include "pc/keyboard.h"

namespace front {

namespace {
FramePacer::Time PacerTime(WaitLoop::Time t) {
  return std::chrono::duration_cast<FramePacer::Time>(t.time_since_epoch());
}
}  // namespace

std::optional<WaitLoop::Time> Earliest(std::optional<WaitLoop::Time> a, std::optional<WaitLoop::Time> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

void WaitLoop::Show(Time now) {
  parts_.Present(now);
  pacer_.Sent(PacerTime(now));
}

void WaitLoop::Working(pc::Keyboard& keyboard, Time now, bool takeInput) {
  if (pacer_.DueWhileWorking(PacerTime(now), parts_.Changed(now))) Show(now);
  if (nextLook_ && now < *nextLook_) return;
  nextLook_ = now + kFrameTime;
  parts_.Tend(now);
  if (takeInput) parts_.TakeInput(keyboard);  // F1 and Ctrl-Z are noticed while the program works
}

void WaitLoop::GatherKeys(pc::Keyboard& keyboard, bool block) {
  for (;;) {
    signals::Notice();
    if (parts_.TakeInput(keyboard) > 0) return;
    if (!block) return Working(keyboard, parts_.Now(), false);  // a program that asks again and again works
    if (parts_.InputEnded()) throw pc::ProgramEnd{pc::ProgramEnd::kKeysRanOut};
    Show(parts_.Now());
    parts_.Settled();
    parts_.Sleep(parts_.NextWake(parts_.Now()));
  }
}

void WaitLoop::Pause(pc::Keyboard& keyboard, Time until) {
  for (;;) {
    signals::Notice();
    parts_.TakeInput(keyboard);  // queued for the program's next read
    if (keyboard.helpFired()) return;
    const Time now = parts_.Now();
    Show(now);
    if (now >= until) return;
    parts_.Sleep(Earliest(until, parts_.NextWake(now)));
  }
}

void WaitLoop::Idle(pc::Keyboard& keyboard) {
  signals::Notice();
  Working(keyboard, parts_.Now(), true);
}

}  // namespace front
