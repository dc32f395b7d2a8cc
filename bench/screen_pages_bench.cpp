// The time of a page of the graphics screens on the sample data, headless:
// the grid of winning numbers (a page further down, from its ruling to its
// twenty drawings) and the over-due bars. Each is the difference of two runs
// of the program in one iteration, to the screen and on from it, so that the
// start and the data load drop out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "front/common/key_script.h"
#include "front/headless/headless_front_end.h"
#include "installation.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/program_start.h"
#include "shell/program.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using bench_support::Installation;

// The seconds of a headless run of the program typing `keys`, to the end of its keys.
double RunSeconds(const std::string& keys) {
  front::HeadlessFrontEnd host;
  pc::PcOptions options;
  options.directory = Installation::Folder();
  options.clock = 3600;
  pc::Pc machine(host, options);
  pc::MachineScope scope(machine);
  drawstat::ResetProgramState();
  machine.keyboard().SetScript(std::get<std::deque<pc::Key>>(front::ParseKeyScript(keys)));
  const Clock::time_point start = Clock::now();
  try {
    drawstat::RunProgram();
  } catch (const pc::ProgramEnd&) {
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The time of the screen `to` leads to beyond `from`, over `pages` pages.
void Page(benchmark::State& state, const std::string& from, const std::string& to, int pages) {
  RunSeconds(from);  // the first run imports the sample list
  for (auto _ : state) {
    const double before = RunSeconds(from), after = RunSeconds(to);
    state.SetIterationTime(std::max(after - before, 0.0) / pages);
  }
}

constexpr int kGridPages = 10;

void BM_GridPage(benchmark::State& state) {
  std::string down;
  for (int i = 0; i < kGridPages; ++i) down += "{Down}";
  Page(state, "{Enter}1", "{Enter}1" + down, kGridPages);
}

void BM_OverduePage(benchmark::State& state) { Page(state, "{Enter}", "{Enter}7", 1); }

BENCHMARK(BM_GridPage)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OverduePage)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
