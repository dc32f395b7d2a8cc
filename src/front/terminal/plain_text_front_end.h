#pragma once
// For a terminal that cannot show the screen (unknown, no cursor addressing,
// fewer than 8 colours): the PC reports a monochrome display, and the text
// the program leaves on the screen is written out as plain lines at the end.

#include <string>
#include <utility>

#include "front/common/front_end.h"

namespace front {

// The screen's rows that hold anything but blanks, trailing blanks removed,
// each with a line end, as UTF-8.
std::string PlainScreenText(const pc::Video& video);

class PlainTextFrontEnd : public FrontEnd {
 public:
  // `problem` says in plain words why the terminal cannot show the screen.
  explicit PlainTextFrontEnd(std::string problem = {}) : problem_(std::move(problem)) {}
  pc::DisplayKind display() const override { return pc::DisplayKind::kMda; }
  std::string displayProblem() const override { return problem_; }
  void Attach(pc::Video& video) override { video_ = &video; }
  void Finish() override;
  // There is no keyboard to speak of: a wait for a key ends the run.
  void GatherKeys(pc::Keyboard&, bool block) override;
  void Idle(pc::Keyboard&) override;
  void Sound(const std::vector<pc::Tone>&) override {}
  // Nobody sees the screen: no time is spent on it.
  void Pause(pc::Keyboard&, std::chrono::steady_clock::time_point) override;

 private:
  std::string problem_;
  const pc::Video* video_ = nullptr;
};

}  // namespace front
