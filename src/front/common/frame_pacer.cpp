#include "front/common/frame_pacer.h"

namespace front {

bool FramePacer::DueWhileWorking(Time now, bool changed) {
  if (!changed) {
    changedSince_.reset();
    return false;
  }
  if (!changedSince_) changedSince_ = now;
  return now - *changedSince_ >= kFrameTime && (!lastSent_ || now - *lastSent_ >= kFrameTime);
}

void FramePacer::Sent(Time now) {
  changedSince_.reset();
  lastSent_ = now;
}

}  // namespace front
