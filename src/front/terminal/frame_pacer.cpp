#include "front/terminal/frame_pacer.h"

namespace front {

bool FramePacer::DueWhileWorking(Time now, bool changed) {
  if (!changed) {
    changedSince_.reset();
    return false;
  }
  if (!changedSince_) changedSince_ = now;
  return now - *changedSince_ >= kFrame && (!lastSent_ || now - *lastSent_ >= kFrame);
}

void FramePacer::Sent(Time now) {
  changedSince_.reset();
  lastSent_ = now;
}

}  // namespace front
