// Fair histories of 40, 100 and 801 drawings written as the lottery
// publishes them (WINNGNOS.TXT and PRETEST.TXT), read and tested as the
// commands read and test the user's own files: each test's p-values are
// below 0.05 in about 5 % of them, never in many more. Each history's own
// simulated figures draw fewer fair histories than the report's (200), so
// that hundreds of histories take seconds.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/pc.h"
#include "report/figures/command_figures.h"
#include "support/temp_dir.h"

namespace {

using namespace drawstat::report;
using testing_support::TempDir;

constexpr int kHistories = 300;
constexpr Simulations kInside{.pValue = 200, .family = 200};

// A fair history of `drawings` drawings, newest first on Wednesdays and
// Saturdays back from 07/15/00, each with one to six pre-tests on a machine
// and ball set drawn at random: the files of the published layout.
void WriteFairHistory(const TempDir& dir, int drawings, std::mt19937_64& rng) {
  static const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                        "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  static const char* const kOrdinals[] = {"FIRST", "SECOND", "THIRD", "FOURTH", "FIFTH", "SIXTH"};
  std::string winning = "LOTTO TEXAS\r\nDraw Date Winning Numbers\r\n", pretests;
  auto day = std::chrono::sys_days(std::chrono::year(2000) / 7 / 15);  // a Saturday
  std::array<int, 50> balls;
  const auto six = [&] {
    std::iota(balls.begin(), balls.end(), 1);
    std::shuffle(balls.begin(), balls.end(), rng);
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d-%d-%d-%d-%d", balls[0], balls[1], balls[2], balls[3], balls[4], balls[5]);
    return std::string(text);
  };
  char line[128];
  for (int i = 0; i < drawings; ++i) {
    const std::chrono::year_month_day ymd(day);
    const int y = int(ymd.year()), m = int(unsigned(ymd.month())), d = int(unsigned(ymd.day()));
    const bool saturday = i % 2 == 0;
    std::snprintf(line, sizeof line, "%02d/%02d/%02d  %s\r\n", m, d, y % 100, six().c_str());
    winning += line;
    std::snprintf(line, sizeof line, "%s, %s %d, %d\r\nDRAWING MACHINE %d\r\nBALL SET: %c\r\n",
                  saturday ? "SATURDAY" : "WEDNESDAY", kMonths[m - 1], d, y, int(rng() % 3) + 1, char('A' + rng() % 9));
    pretests += line;
    for (int t = 0, tests = int(rng() % 6) + 1; t < tests; ++t)
      pretests += std::string(kOrdinals[t]) + " PRE-TEST: " + six() + "\r\n";
    pretests += "\r\n";
    day -= std::chrono::days(saturday ? 3 : 4);
  }
  dir.Write("WINNGNOS.TXT", winning);
  dir.Write("PRETEST.TXT", pretests);
}

// The p-values of every command that tests the files, by test, over many
// fair histories: how many there were and how many were below 0.05.
struct Shares {
  std::map<std::string, std::pair<int64_t, int64_t>> byTest;  // (p-values, below 0.05)
  void Add(const std::string& test, double p) {
    auto& [all, below] = byTest[test];
    ++all;
    below += p < 0.05;
  }
  double Below(const std::string& test) const {
    const auto& [all, below] = byTest.at(test);
    return double(below) / double(all);
  }
};

Shares JudgeFairHistories(int drawings, uint64_t seed) {
  TempDir dir;
  pc::NullHost host;
  pc::PcOptions options;
  options.directory = dir.path();
  pc::Pc pc(host, options);
  pc::MachineScope scope(pc);
  std::mt19937_64 rng(seed);
  Shares shares;
  for (int h = 0; h < kHistories; ++h) {
    WriteFairHistory(dir, drawings, rng);
    History history;
    // Every selection as the counts command tests it, and their family as scan judges it.
    const FamilyScan scan = ComputeScan(history, kInside);
    for (const FamilyMember& m : scan.members) shares.Add("counts", m.pValue);
    shares.Add("scan: a smallest p-value as small", scan.chance.asSmall.pValue);
    shares.Add("scan: as many below 0.05", scan.chance.atLeastAsMany.pValue);
    // The compare command's p-value, without the bias its test finds.
    for (Groups g : {Groups::kMachines, Groups::kBallSets})
      for (Kinds k : {Kinds::kWinning, Kinds::kTest, Kinds::kAll})
        if (const auto p = CompareGroups(*history.Checked().wholeDrawings, g, k, kInside).PValue())
          shares.Add("compare", *p);
    const SerialReport serial = ComputeSerial(history, kInside);
    shares.Add("serial: shared numbers", serial.SharedPValue());
    shares.Add("serial: their mean", serial.MeanPValue());
    shares.Add("serial: waits", serial.GapPValue());
    shares.Add("serial: longest wait", serial.longestChance);
    if (const auto matches = ComputeMatches(history, "7-13-21-28-36-44"))
      for (double p : matches->atLeastChance) shares.Add("matches", p);
  }
  return shares;
}

class CalibrationTest : public testing::TestWithParam<int> {};

TEST_P(CalibrationTest, FairHistoriesAreBelowTheLevelAsOftenAsTheLevelSays) {
  const Shares shares = JudgeFairHistories(GetParam(), uint64_t(GetParam()));
  for (const auto& [test, counted] : shares.byTest) {
    const double below = shares.Below(test);
    // 5 % of 300 is 15, give or take 3.8: at most 8 %. Tests of counts
    // that can take few values (few drawings, few waits) may stay below 5 %.
    EXPECT_LE(below, 0.08) << test << ": " << counted.second << " of " << counted.first;
    std::printf("%d drawings, %s: %.1f %% of %lld below 0.05\n", GetParam(), test.c_str(), 100 * below,
                static_cast<long long>(counted.first));
  }
  // Those judged by simulation or near chi-square come near the level itself
  // (the longest wait of a short history takes few values, and stays below).
  for (const char* test : {"counts", "scan: a smallest p-value as small", "serial: waits"})
    EXPECT_GE(shares.Below(test), 0.02) << test;
}

INSTANTIATE_TEST_SUITE_P(Drawings, CalibrationTest, testing::Values(40, 100, 801));

}  // namespace
