/*
 * Returns from idling and pauses at once after a signals::Notice call, and ends the run by
 * exception when a key is awaited.
 */
#include "front/headless/headless_front_end.h"

#include "front/common/signals.h"
#include "pc/errors.h"

namespace front {

void HeadlessFrontEnd::GatherKeys(pc::Keyboard&, bool block) {
  signals::Notice();
  if (block) throw pc::ProgramEnd{pc::ProgramEnd::kKeysRanOut};
}

void HeadlessFrontEnd::Idle(pc::Keyboard&) { signals::Notice(); }

void HeadlessFrontEnd::Pause(pc::Keyboard&, std::chrono::steady_clock::time_point) { signals::Notice(); }

}  // namespace front
