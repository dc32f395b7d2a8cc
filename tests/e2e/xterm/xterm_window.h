#pragma once
// The built program in a real xterm of 80x25 cells of its own (the 10x20
// font) on a virtual X server, in a folder of its own: photographed and
// typed into as a person would.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "e2e/window/x_session.h"
#include "support/picture_replay.h"
#include "support/temp_dir.h"

namespace e2e {

// Whether xterm is installed: empty, else why the test cannot run.
std::string XtermMissing();

struct XtermOptions {
  std::string term = "xterm-256color";      // TERM, and the entry xterm says it is (-tn)
  std::vector<std::string> xtermArguments;  // more for xterm: -ti vt340, -xrm resources
  bool withLogo = true;                     // DrawLogo.BMP installed: the run starts on the logo
  // Shell commands run in the xterm once drawstat has ended; the xterm then
  // stays open until this goes.
  std::string after;
};

class Xterm {
 public:
  // xterm's inner border, around its cells of 10x20 pixels.
  static constexpr int kBorder = 2, kCellWidth = 10, kCellHeight = 20;

  // drawstat with `arguments` (for a shell) and a fixed clock, --clock=3600
  // (as PngAfter has it: the same quick-pick numbers).
  Xterm(const XServer& x, const std::string& title, const std::string& arguments, const XtermOptions& options = {});
  ~Xterm();
  Xterm(const Xterm&) = delete;
  Xterm& operator=(const Xterm&) = delete;

  bool started() const { return window_.has_value(); }
  // Whether the window has the 10x20 font's size (the font may be missing).
  bool hasFont() const;
  testing_support::Canvas Photograph() const;
  void Keys(const std::string& keys) const;
  // Photographs until `done` holds (at most 20 s); the last photograph.
  testing_support::Canvas WaitFor(const std::function<bool(const testing_support::Canvas&)>& done) const;
  // The colour of a cell's pixel (1-based cell, pixel within it).
  static testing_support::Rgb8 Pixel(const testing_support::Canvas& shot, int row, int col, int x, int y) {
    return shot.At(kBorder + (col - 1) * kCellWidth + x, kBorder + (row - 1) * kCellHeight + y);
  }

  // drawstat's process id, once it runs (0 before).
  pid_t program() const;
  // drawstat's exit status once it has ended (within `timeout`).
  std::optional<int> WaitForExit(std::chrono::seconds timeout) const;
  std::string log() const { return dir_.Read("drawstat.log"); }

 private:
  const XServer& x_;
  testing_support::TempDir dir_;
  pid_t pid_ = 0;
  std::optional<unsigned long> window_;
};

}  // namespace e2e
