// The drawing data at scale: the start-up import, the one-time tally build
// and a later chart request, each beside the plain cost it cannot beat.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "data/frequency_totals.h"
#include "data/tally_cube.h"
#include "data/winning_import.h"
#include "history_files.h"
#include "pc/host.h"
#include "pc/pc.h"
#include "runtime/program_start.h"

namespace fs = std::filesystem;

namespace {

using bench_support::Inputs;
using bench_support::Machine;

constexpr int kImportDrawings = 1'200'000;

// Resident memory from /proc: the current size, and the peak since the last reset.
long StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string key;
  long value = 0;
  while (in >> key) {
    if (key == field) {
      in >> value;
      return value;
    }
    in.ignore(1 << 20, '\n');
  }
  return -1;
}
void ResetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The wall time of the `cp` command copying `from` to `to` (GNU cp copies in
// the kernel, with copy_file_range), started without a shell; < 0 if it failed.
double CpSeconds(const fs::path& from, const fs::path& to) {
  std::string cp = "cp", src = from.string(), dst = to.string();
  char* argv[] = {cp.data(), src.data(), dst.data(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  int status = 0;
  if (::posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0 || ::waitpid(pid, &status, 0) != pid ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ------------------------------------------------------------ start-up import

// Each import is followed, untimed, by a `cp` of the same list, so that the
// ratio of the two (import_vs_cp) is taken under the same conditions.
void BM_ImportWinningNumbers(benchmark::State& state) {
  const fs::path& dir = Inputs::Get().ImportFolder(int(state.range(0)));
  Machine m(dir);
  ResetPeakRss();
  const long before = StatusKiB("VmRSS:");
  double import = 0, cp = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    drawstat::ImportWinningNumbers();
    import += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    const double once = CpSeconds(dir / "WINNGNOS.TXT", dir / "COPY.TXT");
    if (once < 0) state.SkipWithError("cp failed");
    cp += once;
    state.ResumeTiming();
  }
  state.counters["peak_rss_growth_KiB"] = double(StatusKiB("VmHWM:") - before);
  state.counters["cp_ms"] = 1000 * cp / double(state.iterations());
  state.counters["import_vs_cp"] = import / cp;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(dir / "WINNGNOS.TXT")));
}
BENCHMARK(BM_ImportWinningNumbers)->Arg(120'000)->Arg(kImportDrawings)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor the import is held to: the `cp` command on the same file.
void BM_CpWinningList(benchmark::State& state) {
  const fs::path& dir = Inputs::Get().ImportFolder(int(state.range(0)));
  for (auto _ : state) {
    const double once = CpSeconds(dir / "WINNGNOS.TXT", dir / "COPY.TXT");
    if (once < 0) state.SkipWithError("cp failed");
    state.SetIterationTime(once);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(dir / "WINNGNOS.TXT")));
}
BENCHMARK(BM_CpWinningList)->Arg(120'000)->Arg(kImportDrawings)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor: the same file read and written again in 64 KB blocks.
void BM_CopyWinningList(benchmark::State& state) {
  const fs::path& dir = Inputs::Get().ImportFolder(int(state.range(0)));
  const fs::path from = dir / "WINNGNOS.TXT", to = dir / "COPY.TXT";
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;)
      if (::write(out, buffer.data(), size_t(n)) != n) state.SkipWithError("write failed");
    ::close(in);
    ::close(out);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(from)));
}
BENCHMARK(BM_CopyWinningList)->Arg(120'000)->Arg(kImportDrawings)->Unit(benchmark::kMillisecond)->UseRealTime();

// The kernel's own copy, for reference.
void BM_CopyFileKernel(benchmark::State& state) {
  const fs::path& dir = Inputs::Get().ImportFolder(int(state.range(0)));
  for (auto _ : state) fs::copy_file(dir / "WINNGNOS.TXT", dir / "COPY.TXT", fs::copy_options::overwrite_existing);
}
BENCHMARK(BM_CopyFileKernel)->Arg(kImportDrawings)->Unit(benchmark::kMillisecond)->UseRealTime();

// ------------------------------------------------------------ the tally build

void BM_BuildTallyCube(benchmark::State& state) {
  const fs::path& dir = Inputs::Get().TallyFolder(int(state.range(0)));
  Machine m(dir);
  for (auto _ : state) {
    drawstat::BuildTallyCube();
    benchmark::DoNotOptimize(drawstat::TallyCount(1, 1, 0, 1, 1));
  }
  state.counters["drawings"] = double(state.range(0));
}
BENCHMARK(BM_BuildTallyCube)->Arg(10'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Years of three characters ('99) against four-digit years, paired in each
// iteration: their seven-character dates are found through the index too.
void BM_LoadThreeCharacterYears(benchmark::State& state) {
  const int drawings = int(state.range(0));
  const fs::path& four = Inputs::Get().TallyFolder(drawings);
  const fs::path& three = Inputs::Get().TallyFolder(drawings, true);
  double fourSeconds = 0, threeSeconds = 0;
  const auto load = [](const fs::path& dir) {
    Machine m(dir);
    const auto start = std::chrono::steady_clock::now();
    drawstat::BuildTallyCube();
    benchmark::DoNotOptimize(drawstat::TallyCount(1, 1, 0, 1, 1));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    fourSeconds += load(four);
    const double once = load(three);
    threeSeconds += once;
    state.SetIterationTime(once);
  }
  state.counters["four_digit_ms"] = 1000 * fourSeconds / double(state.iterations());
  state.counters["three_vs_four"] = threeSeconds / fourSeconds;
}
BENCHMARK(BM_LoadThreeCharacterYears)->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor: reading the two input files once each, and writing BALL_SET.DTA's worth.
void BM_ReadTallyInputs(benchmark::State& state) {
  const fs::path& dir = Inputs::Get().TallyFolder(int(state.range(0)));
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    for (const char* name : {"PRETEST.TXT", "WINUMS.DTA"}) {
      const int in = ::open((dir / name).c_str(), O_RDONLY);
      size_t total = 0;
      for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;) total += size_t(n);
      benchmark::DoNotOptimize(total);
      ::close(in);
    }
  }
}
BENCHMARK(BM_ReadTallyInputs)->Arg(10'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// ------------------------------------------------------------ a later request

void BM_ComputeFrequencyTotals(benchmark::State& state) {
  const fs::path& dir = Inputs::Get().TallyFolder(10'000);
  Machine m(dir);
  drawstat::BuildTallyCube();
  for (auto _ : state) {
    drawstat::ComputeFrequencyTotals(3);  // the largest box: every count of the cube
    benchmark::DoNotOptimize(drawstat::FrequencyTotals[1]);
  }
}
BENCHMARK(BM_ComputeFrequencyTotals)->Unit(benchmark::kMicrosecond);

// The floor: one plain pass over the 56,700 counts.
void BM_SumWholeCube(benchmark::State& state) {
  drawstat::TallyCube cube;
  cube.counts.fill(1);
  for (auto _ : state) {
    int sum = 0;
    for (int16_t c : cube.counts) sum += c;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SumWholeCube)->Unit(benchmark::kMicrosecond);

}  // namespace
