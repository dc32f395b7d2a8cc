// The serial tests: small histories worked by hand, histories with a plain
// dependence, and fair histories whose p-values spread evenly.
#include "report/figures/serial_tests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>

#include "report/report_run.h"
#include "report/writers/write.h"
#include "support/history_fixture.h"

namespace {

using namespace drawstat::report;
using history_fixture::DateOf;
using history_fixture::Record;

// Records newest first, from drawings listed oldest first.
std::vector<std::string> Newest(const std::vector<std::vector<int>>& oldestFirst) {
  // The index counts from the oldest drawing, so DateOf gives the same date to a drawing wherever
  // it ends up in the reversed list. The decrement sits in the condition because size_t cannot go
  // below zero; an empty history gives no records.
  std::vector<std::string> records;
  for (size_t i = oldestFirst.size(); i-- > 0;) records.push_back(Record(DateOf(int(i)), oldestFirst[i]));
  return records;
}

// Shuffles all fifty numbers and keeps the first six, so a drawing cannot repeat a number. The
// generator comes by reference: each call continues its sequence and yields another history.
std::vector<std::vector<int>> FairDrawings(std::mt19937_64& rng, int count) {
  std::vector<std::vector<int>> drawings;
  std::array<int, kNumbers> balls;
  for (int d = 0; d < count; ++d) {
    std::iota(balls.begin(), balls.end(), 1);
    std::shuffle(balls.begin(), balls.end(), rng);
    drawings.emplace_back(balls.begin(), balls.begin() + 6);
  }
  return drawings;
}

TEST(SerialTestsTest, SharedNumbersAndWaitsOfASmallHistory) {
  const SerialReport r =
      SerialTests(Newest({{1, 2, 3, 4, 5, 6}, {1, 2, 7, 8, 9, 10}, {11, 12, 13, 14, 15, 16}, {1, 11, 12, 13, 20, 21}}));
  EXPECT_EQ(r.drawings, 4);
  EXPECT_EQ(r.pairs, 3);
  EXPECT_EQ(r.shared, (std::array<int64_t, 7>{1, 0, 1, 1, 0, 0, 0}));
  EXPECT_NEAR(r.meanShared, 5.0 / 3, 1e-12);
  EXPECT_NEAR(r.meanExpected, 0.72, 1e-12);  // 6 x 6 / 50
  // 1 waits 1 then 2; 2 waits 1; 11, 12 and 13 wait 1.
  EXPECT_EQ(r.waits, 6);
  EXPECT_EQ(r.gaps[0].observed, 5);
  EXPECT_EQ(r.gaps[1].observed, 1);
  // Of four drawings in a row, a wait of 1 fits in 3 places, of 2 in 2, of
  // 3 in 1: the waits seen share 3 : 2 x 0.88 : 0.88^2.
  const double places = 3 + 2 * 0.88 + 0.88 * 0.88;
  EXPECT_NEAR(r.gaps[0].expected, 6 * 3 / places, 1e-12);
  EXPECT_NEAR(r.gaps[1].expected, 6 * 2 * 0.88 / places, 1e-12);
  EXPECT_NEAR(r.gaps[2].expected, 6 * 0.88 * 0.88 / places, 1e-12);
  double expected = 0;
  for (const SerialClass& c : r.gaps) expected += c.expected;
  EXPECT_NEAR(expected, 6, 1e-9);  // the classes cover every wait
  EXPECT_TRUE(r.gaps.back().andMore);
  EXPECT_EQ(r.longestGap, 2);
  EXPECT_EQ(r.longestNumber, 1);
  EXPECT_EQ(r.longestFrom, DateOf(1));
  EXPECT_EQ(r.longestTo, DateOf(3));
}

TEST(SerialTestsTest, ADrawingNotOfSixDifferentNumbersIsLeftOutWithItsPairsAndWaits) {
  const SerialReport r = SerialTests(Newest({{1, 2, 3, 4, 5, 6},
                                             {1, 1, 7, 8, 9, 10},  // 1 twice
                                             {1, 2, 3, 14, 15, 16},
                                             {1, 2, 3, 4, 5}}));  // five numbers
  // Left-out drawings still count in the total. The two good ones, first and third, are not
  // neighbours, so they form no pair although they share 1, 2 and 3.
  EXPECT_EQ(r.drawings, 4);
  EXPECT_EQ(r.leftOut, 2);
  EXPECT_EQ(r.pairs, 0);
  EXPECT_EQ(r.waits, 0);  // the left-out drawing between ends every wait
  EXPECT_FALSE(r.sharedTest);
  EXPECT_FALSE(r.gapTest);
  const SerialReport none = SerialTests({});
  EXPECT_EQ(none.drawings, 0);
  EXPECT_FALSE(none.sharedTest);
}

TEST(SerialTestsTest, DatesThatAreNoTextStillGiveJson) {
  // A byte of another code page in the date of the longest wait.
  const std::vector<std::string> records{Record("07/\xC9\xD0/00", {1, 2, 3, 4, 5, 6}),
                                         Record("07/12/00", {1, 2, 3, 4, 5, 7})};
  const SerialReport r = SerialTests(records);
  EXPECT_EQ(r.longestFrom, "07/12/00");
  const std::string json = Write(r, Format::kJson);
  ASSERT_TRUE(nlohmann::json::accept(json)) << json;
  EXPECT_EQ(nlohmann::json::parse(json)["gaps"]["longest"]["to"], "07/\uFFFD\uFFFD/00");
}

// A short history still gets its tests, judged by fair histories of its
// shape: every class of waits one that its drawings can hold, and the
// shared numbers in two classes at least. Its words say what it holds.
TEST(SerialTestsTest, AShortHistoryHasTheTestsItsDrawingsAllow) {
  std::mt19937_64 rng(40);
  struct Case {
    int drawings;
    bool waits;  // a test of the waits
  };
  for (const Case c : {Case{2, false}, Case{5, true}, Case{12, true}, Case{19, true}}) {
    SCOPED_TRACE(c.drawings);
    std::vector<std::vector<int>> drawings = FairDrawings(rng, c.drawings);
    drawings.front() = {1, 2, 3, 4, 5, 6};
    drawings.back() = {1, 2, 3, 4, 5, 7};  // some wait, whatever the rest
    const SerialReport r = SerialTests(Newest(drawings));
    ASSERT_TRUE(r.sharedTest);
    EXPECT_GE(r.sharedClasses.size(), 2u);
    ASSERT_TRUE(r.simulated);
    EXPECT_EQ(bool(r.gapTest), c.waits);
    EXPECT_TRUE(r.gaps.back().andMore);
    for (const SerialClass& k : r.gaps) EXPECT_GT(k.expected, 0) << k.from;
    const std::string text = Write(r, Format::kText);
    EXPECT_EQ(text.rfind("In short: ", 0), 0u) << text;
    if (!c.waits) {
      EXPECT_NE(text.find("waits of one length only"), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("degrees of freedom") != std::string::npos, c.waits) << text;  // df 1 for two classes
    EXPECT_EQ(text.find("Of 1 pairs"), std::string::npos) << text;
  }
  // One drawing: nothing to test, and no figure of pairs that are not there.
  const SerialReport one = SerialTests(Newest({{1, 2, 3, 4, 5, 6}}));
  const std::string text = Write(one, Format::kText);
  EXPECT_EQ(text.rfind("In short: fewer than two drawings follow one another", 0), 0u) << text;
  EXPECT_NE(text.find("1 winning drawing,"), std::string::npos) << text;
  const auto json = nlohmann::json::parse(Write(one, Format::kJson));
  EXPECT_TRUE(json["shared"]["mean"].is_null());
  EXPECT_TRUE(json["shared"]["mean_p_value"].is_null());
}

TEST(SerialTestsTest, PlainDependenceIsFound) {
  std::mt19937_64 rng(8);
  // Every other drawing repeats three numbers of the one before.
  std::vector<std::vector<int>> sticky = FairDrawings(rng, 400);
  for (size_t i = 1; i < sticky.size(); i += 2) {
    std::vector<int>& d = sticky[i];
    d.erase(std::remove_if(
                d.begin(), d.end(),
                [&](int n) { return std::find(sticky[i - 1].begin(), sticky[i - 1].end(), n) != sticky[i - 1].end(); }),
            d.end());
    d.resize(3);
    d.insert(d.end(), sticky[i - 1].begin(), sticky[i - 1].begin() + 3);
  }
  const SerialReport s = SerialTests(Newest(sticky));
  EXPECT_EQ(s.leftOut, 0);
  EXPECT_LT(s.sharedTest->pValue, 1e-6);
  EXPECT_LT(s.meanPValue, 1e-6);
  // No fair history of this shape comes near: the smallest p-value its histories can give.
  ASSERT_TRUE(s.simulated);
  EXPECT_EQ(s.SharedPValue(), 1 / double(s.simulated->shared.histories + 1));
  EXPECT_EQ(s.MeanPValue(), 1 / double(s.simulated->mean.histories + 1));
  // Number 1 in every third drawing, never sooner or later.
  std::vector<std::vector<int>> regular = FairDrawings(rng, 600);
  for (size_t i = 0; i < regular.size(); ++i) {
    std::vector<int>& d = regular[i];
    d.erase(std::remove(d.begin(), d.end(), 1), d.end());
    if (i % 3 == 0) d.front() = 1;
    while (d.size() < 6) {
      const int n = 2 + int(rng() % 49);
      if (std::find(d.begin(), d.end(), n) == d.end()) d.push_back(n);
    }
  }
  const SerialReport g = SerialTests(Newest(regular));
  EXPECT_EQ(g.leftOut, 0);
  EXPECT_LT(g.gapTest->pValue, 1e-6);
  EXPECT_LT(g.GapPValue(), 1e-4);
}

// The sample's 73-drawing wait: fair histories of its 801 drawings, drawn
// by a program apart from the report (200,000 of them), have one so long in
// 35.4 % (give or take 0.1); among 4,756 independent waits it would be 38 %.
TEST(SerialTestsTest, TheSamplesLongestWaitAgainstFairHistoriesOfItsShape) {
  testing_support::TempDir dir;
  dir.Install();
  const auto run = report_testing::Report(dir, "--format=json serial");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto longest = nlohmann::json::parse(run.out)["gaps"]["longest"];
  EXPECT_EQ(longest["drawings"], 73);
  const double error = longest["monte_carlo"]["standard_error"];
  EXPECT_LT(error, 0.005);
  EXPECT_NEAR(double(longest["chance"]), 0.354, 2 * std::hypot(error, 0.001));
}

// Long enough for chi-square to be near, beyond the histories judged by fair ones.
TEST(SerialTestsTest, FairLongHistoriesGiveEvenPValues) {
  std::mt19937_64 rng(1999);
  std::vector<double> shared, gaps;
  for (int h = 0; h < 300; ++h) {
    const SerialReport r = SerialTests(Newest(FairDrawings(rng, int(kSimulatedSerial) + 1)));
    ASSERT_TRUE(r.sharedTest && r.gapTest);
    ASSERT_FALSE(r.simulated);
    shared.push_back(r.SharedPValue());
    gaps.push_back(r.GapPValue());
  }
  for (auto* p : {&shared, &gaps}) {
    std::sort(p->begin(), p->end());
    const double below = double(std::lower_bound(p->begin(), p->end(), 0.05) - p->begin()) / double(p->size());
    EXPECT_GT(below, 0.02);  // 5 % of 300 is 15, give or take 3.8
    EXPECT_LT(below, 0.09);
    double d = 0;
    for (size_t i = 0; i < p->size(); ++i)
      d = std::max({d, std::abs(double(i + 1) / double(p->size()) - (*p)[i]),
                    std::abs((*p)[i] - double(i) / double(p->size()))});
    EXPECT_LT(d, 0.094);  // Kolmogorov's 1 % bound for 300
  }
}

}  // namespace
