#pragma once
// A run ends in order on SIGINT, SIGTERM and SIGHUP whatever front end shows
// it: the signal is noted, and the next time the program reads the keyboard
// or takes a step the run ends as if it had finished, unwinding everything
// (a rewrite in progress drops its temporary file), and main then dies of the
// signal once the display is restored. A second signal before the first is
// noticed removes the temporary files and ends the process at once.
// SIGXFSZ is ignored, so that a write past the file-size limit fails like a
// full disk instead of killing the process.

#include <memory>
#include <string>

#include "front/common/front_end.h"

namespace front {

// Wraps a front end with that handling. A front end that takes these
// signals itself while it runs (the terminal) simply gets them first.
class EndOnSignal : public FrontEnd {
 public:
  explicit EndOnSignal(std::unique_ptr<FrontEnd> inner) : inner_(std::move(inner)) {}
  ~EndOnSignal() override;

  pc::DisplayKind display() const override { return inner_->display(); }
  std::string displayProblem() const override { return inner_->displayProblem(); }
  void Attach(pc::Video& video) override;
  void Finish() override;
  void GatherKeys(pc::Keyboard& keyboard, bool block) override;
  void Idle(pc::Keyboard& keyboard) override;
  void Sound(const std::vector<pc::Tone>& tones) override { inner_->Sound(tones); }

 private:
  void Install();
  void Uninstall();

  std::unique_ptr<FrontEnd> inner_;
  bool installed_ = false;
};

}  // namespace front
