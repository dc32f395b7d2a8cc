/*
 * Sets up a headless PC as the machine of the run, feeds it scripted keys and reads its screen
 * back as text.
 */
#include "support/headless_pc.h"

#include <gtest/gtest.h>

#include "front/common/key_script.h"
#include "front/common/screen_dump.h"
#include "pc/errors.h"

namespace testing_support {

namespace {
pc::PcOptions OptionsFor(const std::filesystem::path& directory, pc::DisplayKind display) {
  pc::PcOptions o;
  o.directory = directory;
  o.display = display;
  // A fixed clock gives the same drawn numbers in each run, as golden screens need.
  o.clock = 43200;
  return o;
}
}  // namespace

// Each member is built from the one before it, so their declaration order matters.
HeadlessPc::HeadlessPc(const std::filesystem::path& directory, pc::DisplayKind display)
    : frontEnd_(display), pc_(frontEnd_, OptionsFor(directory, display)), scope_(pc_) {}

void HeadlessPc::Type(std::string_view script) {
  auto keys = front::ParseKeyScript(script);
  if (auto* error = std::get_if<std::string>(&keys)) {
    // A bad script fails the test without stopping it, and adds no keys.
    ADD_FAILURE() << *error;
    return;
  }
  pc_.keyboard().AppendScript(std::get<std::deque<pc::Key>>(keys));
}

std::string HeadlessPc::Text(int row, int col, int length) {
  std::string out;
  // Text(7, 35, 9) reads columns 35 to 43.
  const int last = length < 0 ? pc_.video().columns() : col + length - 1;
  for (int c = col; c <= last; ++c) out.push_back(char(pc_.video().CharAt(row, c)));
  return out;
}

std::string HeadlessPc::Dump() { return front::DumpScreen(pc_.video()); }

int RunWithKeys(HeadlessPc& machine, std::string_view script, const std::function<void()>& body) {
  machine.Type(script);
  try {
    body();
  } catch (const pc::ProgramEnd& end) {
    // Other exceptions pass on to the caller.
    return end.status;
  }
  return -1;
}

}  // namespace testing_support
