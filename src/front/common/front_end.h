#pragma once
// A front end: presents the PC to a person (or to nobody) and feeds it keys.

#include "pc/host.h"
#include "pc/video.h"

namespace front {

class FrontEnd : public pc::Host {
 public:
  // The kind of display this front end can show; decides what the PC reports.
  virtual pc::DisplayKind display() const = 0;
  // The PC is built: from here on the front end may read its screen.
  virtual void Attach(pc::Video& video) = 0;
  // The run is over: show the final screen if needed and restore the terminal.
  virtual void Finish() = 0;
};

}  // namespace front
