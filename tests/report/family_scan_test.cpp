// The family of the selections: the adjusted values against their
// definitions, fair histories against the family's chances, and the scan of
// the sample data against the counts of each of its codes.
#include "report/figures/family_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "report/figures/multiple_tests.h"
#include "report/report_run.h"

namespace {

using namespace drawstat::report;
using report_testing::Report;
using testing_support::TempDir;

// The adjusted values straight from their definitions, test by test.
std::vector<double> HolmByDefinition(const std::vector<double>& p) {
  const size_t m = p.size();
  std::vector<double> out(m);
  for (size_t i = 0; i < m; ++i) {
    double worst = 0;
    for (size_t j = 0; j < m; ++j) {
      if (p[j] > p[i] || (p[j] == p[i] && j > i)) continue;
      // The rank of j: how many come before it, ties in the order given.
      size_t before = 0;
      for (size_t k = 0; k < m; ++k) before += p[k] < p[j] || (p[k] == p[j] && k < j);
      worst = std::max(worst, std::min(1.0, double(m - before) * p[j]));
    }
    out[i] = worst;
  }
  return out;
}

std::vector<double> BenjaminiHochbergByDefinition(const std::vector<double>& p) {
  const size_t m = p.size();
  std::vector<double> out(m, 1.0);
  for (size_t i = 0; i < m; ++i)
    for (size_t j = 0; j < m; ++j) {
      if (p[j] < p[i]) continue;
      size_t rank = 0;  // the largest rank that p[j] holds
      for (size_t k = 0; k < m; ++k) rank += p[k] <= p[j];
      out[i] = std::min(out[i], double(m) * p[j] / double(rank));
    }
  return out;
}

TEST(MultipleTestsTest, AdjustedValuesOfASmallCaseWorkedByHand) {
  const std::vector<double> p{0.01, 0.04, 0.03, 0.005};
  const std::vector<double> holm{0.03, 0.06, 0.06, 0.02}, bh{0.02, 0.04, 0.04, 0.02};
  const auto h = HolmAdjusted(p), b = BenjaminiHochbergAdjusted(p);
  for (size_t i = 0; i < p.size(); ++i) {
    EXPECT_DOUBLE_EQ(h[i], holm[i]) << i;
    EXPECT_DOUBLE_EQ(b[i], bh[i]) << i;
  }
  EXPECT_TRUE(HolmAdjusted({}).empty());
  EXPECT_EQ(HolmAdjusted(std::vector<double>{0.3}), std::vector<double>{0.3});
  EXPECT_EQ(BenjaminiHochbergAdjusted(std::vector<double>{0.3}), std::vector<double>{0.3});
}

TEST(MultipleTestsTest, AdjustedValuesAsDefinedWithTiesAndValuesNearOne) {
  std::mt19937_64 rng(124);
  for (int round = 0; round < 50; ++round) {
    std::vector<double> p(1 + rng() % 40);
    for (double& x : p) x = double(rng() % 21) / 20.0 * (round % 2 ? 1.0 : 0.1);  // many ties
    const auto h = HolmAdjusted(p), b = BenjaminiHochbergAdjusted(p);
    const auto hd = HolmByDefinition(p), bd = BenjaminiHochbergByDefinition(p);
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_NEAR(h[i], hd[i], 1e-12) << round << " " << i;
      EXPECT_NEAR(b[i], bd[i], 1e-12) << round << " " << i;
      EXPECT_GE(h[i], b[i] - 1e-12);  // Holm is never the more lenient
      EXPECT_GE(b[i], p[i] - 1e-12);
      EXPECT_LE(h[i], 1.0);
    }
  }
}

// ------------------------------------------------------------ fair cubes

// Drawings of each machine, ball set and kind: fewer for the later ball
// sets, pre-tests for the first five only, as in the sample data.
int64_t ShapeOf(int machine, int ballSet, int kind) {
  if (kind > 0) return ballSet <= 5 && kind <= 6 ? 4 + machine : 0;
  return ballSet <= 5 ? 20 + 5 * machine : 8;
}

drawstat::TallyCube FairCube(std::mt19937_64& rng) {
  drawstat::TallyCube cube;
  std::array<int, kNumbers> balls;
  for (int m = 1; m <= 3; ++m)
    for (int s = 1; s <= 9; ++s)
      for (int k = 0; k <= 6; ++k)
        for (int64_t d = 0; d < ShapeOf(m, s, k); ++d) {
          std::iota(balls.begin(), balls.end(), 1);
          std::shuffle(balls.begin(), balls.end(), rng);
          for (int position = 1; position <= 6; ++position) cube.Add(m, s, k, position, balls[size_t(position - 1)]);
        }
  return cube;
}

TEST(FamilyScanTest, CodesCountingTheSameDrawingsAreOneSelection) {
  std::mt19937_64 rng(3);
  const drawstat::TallyCube cube = FairCube(rng);
  const FamilyScan scan = ScanFamily(cube, {.family = 0});
  std::set<int> seen;
  for (const FamilyMember& m : scan.members) {
    for (int code : m.codes) EXPECT_TRUE(seen.insert(code).second) << code;
    EXPECT_TRUE(std::is_sorted(m.codes.begin(), m.codes.end()));
    EXPECT_EQ(m.counts.code, m.codes.front());
    EXPECT_EQ(m.pValue, m.counts.PValue());
    // Every code of a member counts the same numbers.
    for (int code : m.codes) EXPECT_EQ(CountSelection(cube, {code, ""}).counts, m.counts.counts) << code;
  }
  for (int code : scan.untested) EXPECT_TRUE(seen.insert(code).second) << code;
  EXPECT_EQ(seen.size(), 124u);
  // Ball sets 6-9 hold winning drawings only: their pre-tests are no
  // selection, and "all drawings" and "winning drawings" of ball set 6 are one.
  EXPECT_EQ(scan.untested, (std::vector<int>{95, 102, 109, 116}));
  EXPECT_EQ(MemberOf(scan, 94), MemberOf(scan, 96));
  EXPECT_NE(MemberOf(scan, 94), MemberOf(scan, 97));
  EXPECT_TRUE(std::is_sorted(scan.members.begin(), scan.members.end(),
                             [](const FamilyMember& a, const FamilyMember& b) { return a.pValue < b.pValue; }));
  EXPECT_DOUBLE_EQ(scan.belowExpected, 0.05 * double(scan.members.size()));
}

// Fair histories made here, apart from the scan's own: the smallest
// Benjamini-Hochberg value is below 0.05 in about 5 % of them, and the
// shares of histories with findings agree with those the scan simulates.
TEST(FamilyScanTest, FairHistoriesFindAsLittleAsTheScanSays) {
  constexpr int kHistories = 300;
  std::mt19937_64 rng(20260101);
  const FamilyScan first = ScanFamily(FairCube(rng), {.family = 2000}, 11);
  int bhBelow = 0, anyBelow = 0, asMany = 0;
  for (int h = 0; h < kHistories; ++h) {
    // Judged as the scan judges its own fair histories, with fewer
    // histories for each simulated p-value.
    const FamilyScan scan = ScanFamily(FairCube(rng), {.pValue = 200, .family = 0});
    ASSERT_EQ(scan.members.size(), first.members.size());
    bhBelow += std::any_of(scan.members.begin(), scan.members.end(), [](const auto& m) { return m.bh < 0.05; });
    anyBelow += scan.below > 0;
    asMany += scan.below >= first.below;
  }
  // 5 % of 300 is 15, give or take 3.8; the dependence of the selections
  // makes the step-up test conservative, never lax.
  EXPECT_GE(bhBelow, 4);
  EXPECT_LE(bhBelow, 27);
  EXPECT_NEAR(first.chance.anyBhBelow.pValue, 0.05, 0.025);
  // Each share within four standard errors of the simulated one.
  const auto near = [](double share, double simulated) {
    return std::abs(share - simulated) <= 4 * std::sqrt(simulated * (1 - simulated) / kHistories) + 0.01;
  };
  EXPECT_PRED2(near, anyBelow / double(kHistories), first.chance.anyBelow.pValue);
  EXPECT_PRED2(near, asMany / double(kHistories), first.chance.atLeastAsMany.pValue);
  EXPECT_GT(first.chance.anyBelow.pValue, 0.5);  // many tests: some finding is the rule
}

// Long classes take their counts from the law of their sums: the family's
// chances are those of fair histories drawn drawing by drawing.
TEST(FamilyScanTest, TheLawOfTheSumsGivesTheChancesOfDrawingByDrawing) {
  std::mt19937_64 rng(8);
  drawstat::TallyCube cube;
  std::array<int, kNumbers> balls;
  for (int m = 1; m <= 3; ++m)
    for (int s = 1; s <= 2; ++s)
      for (int k = 0; k <= 6; ++k)
        for (int64_t d = 0; d < (k == 0 ? 600 : 250 + 10 * m); ++d) {
          std::iota(balls.begin(), balls.end(), 1);
          std::shuffle(balls.begin(), balls.end(), rng);
          for (int position = 1; position <= 6; ++position) cube.Add(m, s, k, position, balls[size_t(position - 1)]);
        }
  const Simulations simulations{.family = 3000};
  const FamilyScan byLaw = ScanFamily(cube, simulations, 4), oneByOne = ScanFamily(cube, simulations, 5, 1 << 30);
  for (const auto chance :
       {&FamilyChance::anyBelow, &FamilyChance::atLeastAsMany, &FamilyChance::asSmall, &FamilyChance::anyBhBelow}) {
    const MonteCarlo &a = byLaw.chance.*chance, &b = oneByOne.chance.*chance;
    EXPECT_NEAR(a.pValue, b.pValue, 3 * std::hypot(a.standardError, b.standardError));
  }
}

TEST(FamilyScanTest, SameSeedSameChances) {
  std::mt19937_64 rng(5);
  const drawstat::TallyCube cube = FairCube(rng);
  const FamilyScan a = ScanFamily(cube, {.family = 200}, 9), b = ScanFamily(cube, {.family = 200}, 9),
                   c = ScanFamily(cube, {.family = 200}, 10);
  EXPECT_EQ(a.chance.anyBelow, b.chance.anyBelow);
  EXPECT_EQ(a.chance.asSmall, b.chance.asSmall);
  EXPECT_EQ(a.chance.seed, 9u);
  EXPECT_EQ(a.chance.histories, 200);
  EXPECT_NE(std::tuple(a.chance.anyBelow, a.chance.asSmall, a.chance.atLeastAsMany),
            std::tuple(c.chance.anyBelow, c.chance.asSmall, c.chance.atLeastAsMany));
}

// ------------------------------------------------------------ the sample data

TEST(SampleScanTest, EachSelectionAsCountsTestsItAdjustedAsDefined) {
  TempDir dir;
  dir.Install();
  const auto run = Report(dir, "--format=json scan");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json scan = nlohmann::json::parse(run.out);
  const auto& members = scan["members"];
  ASSERT_EQ(members.size(), 99u);  // of 124 codes
  EXPECT_EQ(scan["selections"], 99);
  EXPECT_TRUE(scan["untested"].empty());

  // Every code's counts, in one run of the shell.
  std::string loop =
      "for c in $(seq 1 124); do '" DRAWSTAT_REPORT_BINARY "' --format=json counts $c | tr -d '\\n'; echo; done";
  const auto counts = testing_support::RunIn(dir, loop);
  ASSERT_EQ(counts.status, 0) << counts.err;
  std::vector<nlohmann::json> byCode{nullptr};
  std::istringstream lines(counts.out);
  for (std::string line; std::getline(lines, line);) byCode.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(byCode.size(), 125u);

  std::vector<double> p;
  int below = 0;
  for (const auto& m : members) {
    const double value = m["p_value"];
    p.push_back(value);
    below += value < 0.05;
    for (int code : m["codes"]) {
      EXPECT_EQ(double(byCode[size_t(code)]["p_value"]), value) << code;
      EXPECT_EQ(byCode[size_t(code)]["counts"], byCode[size_t(int(m["codes"][0]))]["counts"]) << code;
      EXPECT_EQ(double(byCode[size_t(code)]["family"]["holm"]), double(m["holm"])) << code;
      EXPECT_EQ(byCode[size_t(code)]["power"], m["power"]) << code;
    }
  }
  EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
  const auto holm = HolmByDefinition(p), bh = BenjaminiHochbergByDefinition(p);
  for (size_t i = 0; i < p.size(); ++i) {
    EXPECT_NEAR(double(members[i]["holm"]), holm[i], 1e-12) << i;
    EXPECT_NEAR(double(members[i]["bh"]), bh[i], 1e-12) << i;
  }
  EXPECT_EQ(members[0]["codes"], nlohmann::json::array({54, 86}));
  EXPECT_EQ(scan["below"], below);
  EXPECT_EQ(below, 7);
  EXPECT_DOUBLE_EQ(double(scan["below_expected"]), 99 * 0.05);

  // A simulation of the sample's shape apart from this one (30,000
  // histories drawing by drawing, each judged as the sample is) gave
  // 24.4 %, 98.0 %, 15.0 % and 4.6 %: each share within two of its standard
  // errors, which are under half a point.
  const auto& fair = scan["fair_histories"];
  EXPECT_GE(fair["histories"], 2000);
  for (const auto& [key, share] : std::vector<std::pair<std::string, double>>{{"at_least_as_many_below", 0.244},
                                                                              {"any_below", 0.980},
                                                                              {"smallest_as_small", 0.150},
                                                                              {"any_bh_below", 0.046}}) {
    const double error = fair[key]["standard_error"];
    EXPECT_LT(error, 0.005) << key;
    EXPECT_NEAR(double(fair[key]["p_value"]), share, 2 * std::hypot(error, 0.0025)) << key;
  }
}

}  // namespace
