#pragma once
// When to send a frame. While the program waits for a key the screen is sent
// at once. While it works, a change is held back until it is a frame old, and
// frames follow each other at most once a frame: a screen drawn in one go
// arrives in one batch, a long piece of work is shown about 60 times a second.
// Pure: it is told the time.

#include <chrono>
#include <optional>

#include "front/common/frame_time.h"

namespace front {

class FramePacer {
 public:
  using Time = std::chrono::microseconds;  // since any fixed moment

  // The program works; `changed` says whether the screen differs from the
  // last frame sent. True when a frame is due now.
  bool DueWhileWorking(Time now, bool changed);
  // A frame was sent (or found not to be needed) at `now`.
  void Sent(Time now);

 private:
  std::optional<Time> changedSince_;
  std::optional<Time> lastSent_;
};

}  // namespace front
