#pragma once
// No display and no keyboard but the key script: for tests and scripted runs.
// Its time is virtual: a pause of the program is over at once.

#include "front/common/front_end.h"

namespace front {

class HeadlessFrontEnd : public FrontEnd {
 public:
  explicit HeadlessFrontEnd(pc::DisplayKind display = pc::DisplayKind::kVga) : display_(display) {}
  pc::DisplayKind display() const override { return display_; }
  void Attach(pc::Video&) override {}
  void Finish() override {}
  // The script has run out when the program waits for a key: the run ends.
  void GatherKeys(pc::Keyboard&, bool block) override;
  void Idle(pc::Keyboard&) override;
  void Sound(const std::vector<pc::Tone>&) override {}
  void Pause(pc::Keyboard&, std::chrono::steady_clock::time_point) override;

 private:
  pc::DisplayKind display_;
};

}  // namespace front
