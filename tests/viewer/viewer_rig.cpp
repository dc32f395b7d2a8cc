/*
 * Feeds scripted keys to code running on an emulated PC and reads back its screen. Run queues the
 * keys and calls the body; GatherKeys then hands them over one per call, and a blocking request on
 * an empty queue throws the ProgramEnd that Run turns into a status.
 */
#include "viewer_rig.h"

#include <gtest/gtest.h>

#include "front/common/key_script.h"
#include "pc/errors.h"
#include "runtime/program_start.h"
#include "runtime/shared_state.h"

namespace viewer_testing {

namespace {
pc::PcOptions Options(const testing_support::TempDir& dir, const std::string& printer) {
  pc::PcOptions o;
  o.directory = dir.path();
  o.clock = 43200;
  // For kSpooler neither branch runs, so the printer option keeps its default.
  if (printer.empty()) {
    o.printer = (dir.path() / ViewerRig::kPrinterFile).string();
  } else if (printer != ViewerRig::kSpooler) {
    o.printer = printer;
  }
  return o;
}
}  // namespace

// dir_ is declared before pc_, so its path exists when Options reads it.
ViewerRig::ViewerRig(const std::string& printer) : pc_(*this, Options(dir_, printer)), scope_(pc_) {
  drawstat::ResetProgramState();
  drawstat::ScreenSetup();
}

int ViewerRig::Run(std::string_view script, const std::function<void()>& body) {
  auto keys = front::ParseKeyScript(script);
  if (auto* error = std::get_if<std::string>(&keys)) {
    ADD_FAILURE() << *error;
    return -2;
  }
  // Keys left from an earlier Run stay queued ahead of these.
  for (pc::Key key : std::get<std::deque<pc::Key>>(keys)) keys_.push_back(key);
  try {
    body();
  } catch (const pc::ProgramEnd& end) {
    return end.status;
  }
  return -1;
}

void ViewerRig::GatherKeys(pc::Keyboard& keyboard, bool block) {
  if (keys_.empty()) {
    if (block) throw pc::ProgramEnd{pc::ProgramEnd::kKeysRanOut};
    return;
  }
  // Counting precedes the lookup, so Before(1, ...) fires ahead of the first key; the count
  // carries on across Run calls.
  ++typed_;
  if (auto action = actions_.find(typed_); action != actions_.end()) action->second();
  keyboard.Push(keys_.front());
  keys_.pop_front();
}

std::string ViewerRig::Text(int row, int col, int length) {
  std::string out;
  for (int c = col; c < col + length; ++c) out.push_back(char(pc_.video().CharAt(row, c)));
  return out;
}

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

}  // namespace viewer_testing
