#include "pc/pc.h"

#include <cassert>

namespace pc {

namespace {
Pc* current = nullptr;
}

Pc::Pc(Host& host, const PcOptions& options)
    : host_(host),
      video_(options.display),
      keyboard_(host),
      speaker_(host),
      console_(*this, video_, keyboard_, speaker_),
      files_(*this, options.directory),
      handleFiles_(*this, files_),
      clock_(options.clock),
      printer_(options.printer, {host.WakeFd(), [this] { host_.Idle(keyboard_); }}),
      installedCopy_(options.installedCopy) {
  video_.Attach(this);
}

void Pc::WaitUntil(Clock::Moment until) {
  if (helpHolds_ == 0) keyboard_.CheckHelp();
  if (clock_.fixed() || Clock::Now() >= until) return;
  host_.Pause(keyboard_, until);
  // The pause may have ended early because F1 fired; without a hold, that surfaces here.
  if (helpHolds_ == 0) keyboard_.CheckHelp();
}

Pc& Machine() {
  assert(current != nullptr && "no PC installed");
  return *current;
}

MachineScope::MachineScope(Pc& pc) : previous_(current) { current = &pc; }
MachineScope::~MachineScope() { current = previous_; }

}  // namespace pc
