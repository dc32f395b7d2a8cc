// The time of a page of the graphics screens on the sample data, headless:
// the grid of winning numbers (a page further down, from its ruling to its
// twenty drawings) and the over-due bars. Each is the difference of two runs
// of the program in one iteration, to the screen and on from it, so that the
// start and the data load drop out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "typed_run.h"

namespace {

using Clock = std::chrono::steady_clock;

// The seconds of a headless run of the program typing `keys`, to the end of its keys.
double RunSeconds(const std::string& keys) {
  bench_support::TypedRun run(keys);
  const Clock::time_point start = Clock::now();
  run.Run();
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
