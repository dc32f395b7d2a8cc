// The start of whole processes, paired in one run against the report's
// start (a program of the same libraries but no display): `drawstat
// --version`, and a headless start that runs to the first wait for a key.
// Each iteration starts both programs of a pair in turn; the counters are
// the medians of each and their ratio, steadier than means on a machine
// that others use.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "installation.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The wall time of a whole process, from its start to its end, its output thrown away.
double RunSeconds(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

[[maybe_unused]] double Median(std::vector<double> v) {  // unused where the report is not built
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The installation files, imported once, for the headless starts.
const fs::path& Folder() {
  const fs::path& folder = bench_support::Installation::Folder();
  static const bool imported = [&] {
    RunSeconds({DRAWSTAT_BINARY, "--display=headless", "--clock=3600", "--keys=", "--folder=" + folder.string()});
    return true;
  }();
  (void)imported;
  return folder;
}

// `program` against the report's --version, one of each an iteration.
void Paired(benchmark::State& state, const std::vector<std::string>& program) {
#ifndef DRAWSTAT_REPORT_BINARY
  state.SkipWithError("drawstat-report is not built");
  (void)program;
#else
  const std::vector<std::string> report = {DRAWSTAT_REPORT_BINARY, "--version"};
  std::vector<double> ours, theirs;
  bool reportFirst = false;  // taking turns, so that neither always starts on what the other left
  for (auto _ : state) {
    double a, b;
    if (reportFirst) {
      b = RunSeconds(report), a = RunSeconds(program);
    } else {
      a = RunSeconds(program), b = RunSeconds(report);
    }
    reportFirst = !reportFirst;
    if (a < 0 || b < 0) {
      state.SkipWithError("a program could not be started");
      return;
    }
    ours.push_back(a), theirs.push_back(b);
  }
  state.counters["drawstat_ms"] = Median(ours) * 1e3;
  state.counters["report_ms"] = Median(theirs) * 1e3;
  state.counters["ratio"] = Median(theirs) > 0 ? Median(ours) / Median(theirs) : 0;
#endif
}

void BM_VersionAgainstReport(benchmark::State& state) { Paired(state, {DRAWSTAT_BINARY, "--version"}); }

void BM_HeadlessStartAgainstReport(benchmark::State& state) {
  Paired(state, {DRAWSTAT_BINARY, "--display=headless", "--clock=3600", "--keys=", "--folder=" + Folder().string()});
}

BENCHMARK(BM_VersionAgainstReport)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessStartAgainstReport)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
