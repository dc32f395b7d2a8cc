// The built program as a whole process, each run paired in the same
// iteration with the plain command it is held to, and given as a ratio:
// the machine is shared, and only the ratio of neighbouring runs is stable.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "history_files.h"

namespace {

using bench_support::Inputs;
namespace fs = std::filesystem;

// The wall time of a command started without a shell, its output to
// /dev/null; < 0 when it could not run or ended with another status.
// `peakKiB`, when given, takes its peak resident memory.
double Seconds(std::vector<std::string> args, int expectedStatus = 0, long* peakKiB = nullptr) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  int status = 0;
  struct rusage usage {};
  const bool ran = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                   ::wait4(pid, &status, 0, &usage) == pid;
  if (peakKiB) *peakKiB = usage.ru_maxrss;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return ran && WIFEXITED(status) && WEXITSTATUS(status) == expectedStatus ? seconds : -1;
}

// The plainest tally of the pre-tests in awk: how often each number came up,
// with none of the program's rules and none of its keys (machine, ball set,
// kind, position), so that the program is held to the least awk can do.
constexpr const char* kAwkTally =
    "/PRE-TEST:/ { n = split(substr($0, index($0, \":\") + 2), ball, \"-\");\n"
    "  for (i = 1; i <= n; i++) count[ball[i]]++ }\n"
    "END { for (k in count) print k, count[k] }\n";

// Start-up (the import of WINNGNOS.TXT), the data load and the first chart
// (main menu 5, then 1), the keys then running out; against awk's tally of
// the same PRETEST.TXT.
void BM_FirstChartVsAwk(benchmark::State& state) {
  const fs::path& dir = Inputs::Get().InstallationFolder(int(state.range(0)));
  double program = 0, awk = 0;
  for (auto _ : state) {
    const double p =
        Seconds({DRAWSTAT_BINARY, "--display=headless", "--clock=43200", "--keys=51", "--folder=" + dir.string()}, 3);
    const double a = Seconds({"awk", kAwkTally, (dir / "PRETEST.TXT").string()});
    if (p < 0 || a < 0) state.SkipWithError("a command failed");
    program += p;
    awk += a;
    state.SetIterationTime(p);
  }
  state.counters["awk_ms"] = 1000 * awk / double(state.iterations());
  state.counters["chart_vs_awk"] = program / awk;
  state.counters["blocks"] = double(state.range(0));
}
BENCHMARK(BM_FirstChartVsAwk)->Arg(30'000)->Arg(120'000)->Arg(240'000)->Unit(benchmark::kMillisecond)->UseManualTime();

// Start-up with no keys: the import of WINNGNOS.TXT to WINUMS.DTA, the
// main menu, and the end of the keys; against `cp` of the same list (GNU
// cp copies in the kernel).
void BM_ImportVsCp(benchmark::State& state) {
  const fs::path& dir = Inputs::Get().ImportFolder(int(state.range(0)));
  double program = 0, cp = 0;
  for (auto _ : state) {
    const double p =
        Seconds({DRAWSTAT_BINARY, "--display=headless", "--clock=43200", "--keys=", "--folder=" + dir.string()}, 3);
    const double c = Seconds({"cp", (dir / "WINNGNOS.TXT").string(), (dir / "COPY.TXT").string()});
    if (p < 0 || c < 0) state.SkipWithError("a command failed");
    program += p;
    cp += c;
    state.SetIterationTime(p);
  }
  state.counters["cp_ms"] = 1000 * cp / double(state.iterations());
  state.counters["import_vs_cp"] = program / cp;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(dir / "WINNGNOS.TXT")));
}
BENCHMARK(BM_ImportVsCp)->Arg(1'200'000)->Unit(benchmark::kMillisecond)->UseManualTime();

#ifdef DRAWSTAT_REPORT_BINARY
// The report of a selection's counts on a long history, whole process: the
// import in memory, the records and the tally, and the peak memory it takes
// for each drawing.
void BM_ReportCounts(benchmark::State& state) {
  const fs::path& dir = Inputs::Get().InstallationFolder(int(state.range(0)));
  long peak = 0;
  for (auto _ : state) {
    const double once = Seconds({DRAWSTAT_REPORT_BINARY, "--folder=" + dir.string(), "counts", "3"}, 0, &peak);
    if (once < 0) state.SkipWithError("the report failed");
    state.SetIterationTime(once);
  }
  state.counters["peak_MiB"] = double(peak) / 1024;
  state.counters["peak_bytes_per_drawing"] = double(peak) * 1024 / double(state.range(0));
}
BENCHMARK(BM_ReportCounts)->Arg(1'200'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
#endif

}  // namespace
