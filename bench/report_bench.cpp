// The whole report: the installation files read as the program reads them
// (import, records, tally, all in memory), then every one of the 124
// selections reported, on the sample data and on a long generated history.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "history_files.h"
#include "report/figures/command_figures.h"
#include "report/figures/history.h"
#include "report/writers/write.h"

namespace {

using bench_support::Inputs;
using bench_support::Machine;
namespace fs = std::filesystem;
namespace report = drawstat::report;

constexpr int kLongHistory = 1'200'000;

// The sample data of the installation, copied to a folder of its own.
const fs::path& SampleFolder() {
  static const fs::path dir = [] {
    const fs::path d = Inputs::Get().Root() / "sample";
    fs::create_directories(d);
    for (const char* name : {"WINNGNOS.TXT", "PRETEST.TXT"})
      fs::copy_file(fs::path(DRAWSTAT_SOURCE_DIR) / "data" / name, d / name, fs::copy_options::overwrite_existing);
    return d;
  }();
  return dir;
}

const fs::path& Folder(int64_t drawings) {
  return drawings == 0 ? SampleFolder() : Inputs::Get().InstallationFolder(int(drawings));
}

// Everything a script asking for every selection gets: each selection's
// counts and tests in all three formats, the overdue ages, a test number
// and both comparisons.
size_t WholeReport(report::History& history) {
  const report::CheckedTally& tally = history.Checked();
  size_t bytes = 0;
  for (const report::Selection& s : report::Selections()) {
    const report::Chosen chosen{s.code, s.captions.empty() ? std::string() : s.captions.front()};
    const report::CountsReport counts = report::CountSelection(tally, chosen);
    for (report::Format f : {report::Format::kText, report::Format::kCsv, report::Format::kJson})
      bytes += report::Write(counts, f).size();
  }
  bytes += report::Write(report::OverdueAges(history.Drawings()), report::Format::kText).size();
  bytes +=
      report::Write(*report::MatchTestNumber("16-35-30-3-46-44", history.Drawings()), report::Format::kText).size();
  for (report::Groups g : {report::Groups::kMachines, report::Groups::kBallSets})
    bytes += report::Write(report::CompareGroups(tally, g, report::Kinds::kAll), report::Format::kText).size();
  return bytes;
}

long PeakRssKiB() {
  std::ifstream in("/proc/self/status");
  for (std::string key; in >> key;) {
    if (key == "VmHWM:") {
      long value = 0;
      in >> value;
      return value;
    }
    in.ignore(1 << 20, '\n');
  }
  return -1;
}

// Arg 0: the sample data (801 drawings); otherwise a generated history.
void BM_WholeReport(benchmark::State& state) {
  const fs::path& dir = Folder(state.range(0));
  Machine m(dir);
  double load = 0;
  size_t drawings = 0;
  for (auto _ : state) {
    report::History history;
    const auto start = std::chrono::steady_clock::now();
    history.Checked();
    load += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(WholeReport(history));
    drawings = history.Records().size();
  }
  state.counters["load_ms"] = 1000 * load / double(state.iterations());
  state.counters["drawings"] = double(drawings);
  state.counters["peak_rss_MiB"] = double(PeakRssKiB()) / 1024;
}
BENCHMARK(BM_WholeReport)->Arg(0)->Arg(kLongHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 124 selections alone, once the files are read.
void BM_AllSelections(benchmark::State& state) {
  Machine m(Folder(state.range(0)));
  report::History history;
  const report::CheckedTally& tally = history.Checked();
  for (auto _ : state) {
    size_t bytes = 0;
    for (const report::Selection& s : report::Selections())
      bytes += report::Write(report::CountSelection(tally, {s.code, ""}), report::Format::kJson).size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_AllSelections)->Arg(0)->Arg(kLongHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scan (every selection, with the fair histories of its family's
// chances) against the counts of one selection, each from the files as the
// command line runs them: the scan should end within ten times the counts.
void BM_ScanAgainstCounts(benchmark::State& state) {
  Machine m(Folder(state.range(0)));
  const auto seconds = [](const auto& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double counts = 0, scan = 0;
  for (auto _ : state) {
    counts += seconds([] {
      report::History history;
      benchmark::DoNotOptimize(report::ComputeCounts(history, {1, ""}).total);
    });
    scan += seconds([] {
      report::History history;
      benchmark::DoNotOptimize(report::ComputeScan(history).members.size());
    });
  }
  state.counters["counts_s"] = counts / double(state.iterations());
  state.counters["scan_s"] = scan / double(state.iterations());
  state.counters["scan_per_counts"] = scan / counts;
}
BENCHMARK(BM_ScanAgainstCounts)->Arg(0)->Arg(kLongHistory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
