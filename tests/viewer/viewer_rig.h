#pragma once
// A PC for the viewer's tests: keys typed from a script, an action that the
// user takes before a given key (turning the printer back on), and LPT1 in
// a file of the test's folder unless a test names another device.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "pc/pc.h"
#include "support/temp_dir.h"

namespace viewer_testing {

class ViewerRig : public pc::Host {
 public:
  static constexpr char kPrinterFile[] = "lpt1.prn";
  static constexpr char kSpooler[] = "lp";
  // `printer`: LPT1's file or device; empty for kPrinterFile in the test's
  // folder; kSpooler for the system print spooler.
  explicit ViewerRig(const std::string& printer = "");

  pc::Pc& pc() { return pc_; }
  testing_support::TempDir& dir() { return dir_; }
  std::string PrinterPath() const { return (dir_.path() / kPrinterFile).string(); }
  std::string Printout() const { return dir_.Read(kPrinterFile); }

  // Runs `body` with these keys; the status of the ProgramEnd it ended
  // with, 3 when the keys ran out, or -1 when the body returned.
  int Run(std::string_view script, const std::function<void()>& body);
  // Runs `action` just before the n-th key (from 1) is typed.
  void Before(int key, std::function<void()> action) { actions_[key] = std::move(action); }
  int typed() const { return typed_; }

  std::string Text(int row, int col = 1, int length = 80);
  uint8_t Attr(int row, int col) { return pc_.video().CellAt(row, col).attr; }

  void GatherKeys(pc::Keyboard& keyboard, bool block) override;
  void Idle(pc::Keyboard&) override {}
  void Pause(pc::Keyboard&, std::chrono::steady_clock::time_point) override {}
  void Sound(const std::vector<pc::Tone>&) override {}

 private:
  testing_support::TempDir dir_;
  std::deque<pc::Key> keys_;
  std::map<int, std::function<void()>> actions_;
  int typed_ = 0;
  pc::Pc pc_;
  pc::MachineScope scope_;
};

// `count` lines "line 1" ... with CR LF.
std::string NumberedLines(int count);

}  // namespace viewer_testing
