#pragma once
// A front end: presents the PC to a person (or to nobody) and feeds it keys.

#include <string>

#include "front/common/signals.h"
#include "pc/host.h"
#include "pc/video.h"

namespace front {

class FrontEnd : public pc::Host {
 public:
  // The kind of display this front end can show; decides what the PC reports.
  virtual pc::DisplayKind display() const = 0;
  // Why the display is not a colour one, in plain words with what to do;
  // empty when it is. The program refuses such a display at start-up.
  virtual std::string displayProblem() const { return {}; }
  // The PC is built: from here on the front end may read its screen.
  virtual void Attach(pc::Video& video) = 0;
  // The run is over: show the final screen if needed and restore the terminal.
  virtual void Finish() = 0;
  // A line for standard error once the run is over and the display given
  // back: how the next run could show the screen better; empty when none.
  virtual std::string endNote() const { return {}; }
  // The signals of the run (see signals.h) wake a device's wait.
  int WakeFd() override { return signals::WakeFd(); }
};

}  // namespace front
