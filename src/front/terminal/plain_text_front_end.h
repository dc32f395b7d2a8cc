#pragma once
// For a terminal that cannot show the screen (unknown, no cursor addressing,
// fewer than 8 colours): the PC reports a monochrome display, and the text
// the program leaves on the screen is written out as plain lines at the end.
// Otherwise it is the headless front end: there is no keyboard to speak of,
// so a wait for a key ends the run, and nobody sees the screen, so no time is
// spent on it.

#include <string>
#include <utility>

#include "front/headless/headless_front_end.h"

namespace front {

// The screen's rows that hold anything but blanks, trailing blanks removed,
// each with a line end, as UTF-8.
std::string PlainScreenText(const pc::Video& video);

class PlainTextFrontEnd : public HeadlessFrontEnd {
 public:
  // `problem` says in plain words why the terminal cannot show the screen.
  explicit PlainTextFrontEnd(std::string problem = {})
      : HeadlessFrontEnd(pc::DisplayKind::kMda), problem_(std::move(problem)) {}
  std::string displayProblem() const override { return problem_; }
  void Attach(pc::Video& video) override { video_ = &video; }
  void Finish() override;

 private:
  std::string problem_;
  const pc::Video* video_ = nullptr;
};

}  // namespace front
