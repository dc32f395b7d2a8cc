#include "support/program_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "front/common/key_script.h"
#include "front/common/screen_dump.h"
#include "pc/errors.h"
#include "shell/program.h"

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() /
            ("drawstat-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(std::string_view name, std::string_view content) const {
  std::ofstream out(path_ / std::string(name), std::ios::binary);
  out << content;
}

std::string TempDir::Read(std::string_view name) const {
  std::ifstream in(path_ / std::string(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempDir::Exists(std::string_view name) const { return std::filesystem::exists(path_ / std::string(name)); }

void TempDir::Install(std::initializer_list<std::string_view> names) const {
  const std::filesystem::path data = std::filesystem::path(DRAWSTAT_SOURCE_DIR) / "data";
  if (names.size() == 0) {
    for (const auto& entry : std::filesystem::directory_iterator(data))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
        std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
    return;
  }
  for (std::string_view name : names) std::filesystem::copy_file(data / std::string(name), path_ / std::string(name));
}

namespace {
pc::PcOptions OptionsFor(const std::filesystem::path& directory, pc::DisplayKind display) {
  pc::PcOptions o;
  o.directory = directory;
  o.display = display;
  o.clock = 43200;
  return o;
}
}  // namespace

HeadlessPc::HeadlessPc(const std::filesystem::path& directory, pc::DisplayKind display)
    : frontEnd_(display), pc_(frontEnd_, OptionsFor(directory, display)), scope_(pc_) {}

void HeadlessPc::Type(std::string_view script) {
  auto keys = front::ParseKeyScript(script);
  if (auto* error = std::get_if<std::string>(&keys)) {
    ADD_FAILURE() << *error;
    return;
  }
  pc_.keyboard().AppendScript(std::get<std::deque<pc::Key>>(keys));
}

std::string HeadlessPc::Text(int row, int col, int length) {
  std::string out;
  const int last = length < 0 ? pc_.video().columns() : col + length - 1;
  for (int c = col; c <= last; ++c) out.push_back(char(pc_.video().CharAt(row, c)));
  return out;
}

std::string HeadlessPc::Dump() { return front::DumpScreen(pc_.video()); }

int RunProgramOn(HeadlessPc& machine) {
  (void)machine;
  try {
    drawstat::RunProgram();
  } catch (const pc::ProgramEnd& end) {
    return end.status;
  }
}

int RunWithKeys(HeadlessPc& machine, std::string_view script, const std::function<void()>& body) {
  machine.Type(script);
  try {
    body();
  } catch (const pc::ProgramEnd& end) {
    return end.status;
  }
  return -1;
}

}  // namespace testing_support
