// The writers on figures made by hand: what each says, in each format, of
// results whose every figure is known.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "report/writers/words.h"
#include "report/writers/write.h"

namespace {

using namespace drawstat::report;
using nlohmann::json;

// Selection 1 (all six balls of the winning drawings) with these counts.
CountsReport Counts(const std::vector<std::pair<int, int64_t>>& counted, int64_t drawings) {
  CountsReport r;
  r.code = 1;
  r.caption = "ALL WINNING NUMBERS.";
  r.drawings = drawings;
  for (const auto& [number, count] : counted) {
    r.counts[size_t(number - 1)] = count;
    r.total += count;
  }
  // Ranked as the figures rank them: most often first, the lower number first on a tie.
  std::vector<int> ranked(50);
  std::iota(ranked.begin(), ranked.end(), 1);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [&](int a, int b) { return r.counts[size_t(a - 1)] > r.counts[size_t(b - 1)]; });
  for (size_t k = 0; k < 6; ++k) {
    r.most[k] = ranked[k];
    r.least[k] = ranked[49 - k];
    if (r.counts[size_t(ranked[k] - 1)] > 0) r.mostOften.push_back(ranked[k]);
  }
  r.band = CountBand(drawings, 6);
  return r;
}

// Whether `text` says `part`, wherever its paragraphs break their lines.
bool Has(const std::string& text, const std::string& part) {
  std::string unwrapped = text;
  for (char& c : unwrapped)
    if (c == '\n') c = ' ';
  return text.find(part) != std::string::npos || unwrapped.find(part) != std::string::npos;
}

struct TextCase {
  const char* name;
  CountsReport figures;
  std::vector<const char*> says, never;
};

std::vector<TextCase> CountsCases() {
  std::vector<TextCase> cases;
  {
    // One drawing: the statistic cannot vary; nothing is flagged, the singular is right.
    CountsReport r = Counts({{3, 1}, {7, 1}, {11, 1}, {19, 1}, {30, 1}, {44, 1}}, 1);
    r.untested = Untested::kOneDrawing;
    r.most = {3, 7, 11, 19, 30, 44};
    r.least = {50, 49, 48, 47, 46, 45};
    r.mostOften = {3, 7, 11, 19, 30, 44};
    cases.push_back({"one drawing",
                     r,
                     {"6 numbers from 1 drawing, 6 different", "the statistic is the same in all of them",
                      "In short: selection 1 counts one drawing"},
                     {"above", "below", "1 drawings", "p = 0"}});
  }
  {
    // Two numbers drawn: the chart's list fills up with never-drawn numbers, the report's does not.
    CountsReport r = Counts({{7, 2}, {3, 1}}, 2);
    r.most = {7, 3, 1, 2, 4, 5};
    r.least = {50, 49, 48, 47, 46, 45};
    r.mostOften = {7, 3};
    r.neverDrawn = {1, 2, 4};
    r.chiSquare = ChiSquare{10, 49.0 / 44, 11.1, 49, 0.5};
    cases.push_back({"never drawn", r, {"Most often:  7 3\n", "Never drawn (the chart shows these as 0): 1 2 4"}, {}});
  }
  {
    // Ties with the last of the list are named; an underflowing p-value is no zero.
    CountsReport r = Counts({{50, 31}, {31, 29}, {29, 25}, {3, 24}, {32, 22}, {34, 19}, {6, 19}, {12, 19}}, 124);
    r.most = {50, 31, 29, 3, 32, 34};
    r.least = {1, 2, 4, 5, 7, 8};
    r.mostOften = {50, 31, 29, 3, 32, 34};
    r.mostTied = {6, 12};
    r.chiSquare = ChiSquare{4000, 49.0 / 44, 4454, 49, 0};
    cases.push_back({"ties and underflow",
                     r,
                     {"Most often:  50 31 29 3 32 34, and as often as 34 (19 times): 6 12", "p < 1e-300",
                      "fewer than 0.1 % of fair histories", "more uneven than fair drawings usually make them"},
                     {"p = 0", "p = < "}});
  }
  return cases;
}

TEST(TextWriterTest, CountsSayWhatTheirFiguresAre) {
  for (const TextCase& c : CountsCases()) {
    SCOPED_TRACE(c.name);
    const std::string text = Write(c.figures, Format::kText);
    for (const char* part : c.says) EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
    for (const char* part : c.never) EXPECT_FALSE(Has(text, part)) << part << "\n" << text;
    // Every answer of counts says that the past changes no next drawing.
    EXPECT_TRUE(Has(text, "do not change the next drawing's chances")) << text;
  }
}

TEST(TextWriterTest, EachNoteInTheSingularAndThePlural) {
  const struct {
    NoteKind kind;
    int64_t count;
    const char* opens;
  } cases[] = {
      {NoteKind::kDateInNoRecord, 1, "1 drawing date of PRETEST.TXT is in no winning record (07/19/00). Its block"},
      {NoteKind::kDateInNoRecord, 2, "2 drawing dates of PRETEST.TXT are in no winning record (such as 07/19/00)."},
      {NoteKind::kNoPretestBlock, 1, "1 winning drawing of WINNGNOS.TXT has no block in PRETEST.TXT (07/19/00)"},
      {NoteKind::kNoPretestBlock, 3, "3 winning drawings of WINNGNOS.TXT have no block in PRETEST.TXT (such as"},
      {NoteKind::kRecordCountedAgain, 1, "1 block of PRETEST.TXT names a drawing date"},
      {NoteKind::kNotSixNumbers, 1, "1 winning record has no six different numbers from 1 to 50 (07/19/00)"},
      {NoteKind::kNotSixNumbers, 4, "4 winning records have no six different numbers from 1 to 50 (07/19/00 and"},
      // Counts in the thousands grouped as every other figure of the report.
      {NoteKind::kSimulatedPretests, 2810, "PRETEST.TXT says of its 2,810 pre-tests: \""},
      {NoteKind::kNoPretestBlock, 12000, "12,000 winning drawings of WINNGNOS.TXT have no block"},
  };
  for (const auto& c : cases) {
    const Note note{.kind = c.kind, .count = c.count, .examples = {{.date = "07/19/00"}}};
    EXPECT_EQ(NoteText(note).rfind(c.opens, 0), 0u) << NoteText(note);
  }
  // A drawing named with its numbers, and a run of lists.
  const Note repeated{.kind = NoteKind::kRepeatedNumbers,
                      .count = 1,
                      .examples = {{.date = "07/15/00", .drawingKind = 2, .numbers = {1, 1, 3, 4, 5, 6}}}};
  EXPECT_EQ(ExampleTexts(repeated), std::vector<std::string>{"07/15/00 second pre-test: 1-1-3-4-5-6"});
  const Note run{.kind = NoteKind::kNotInDrawnOrder,
                 .count = 98,
                 .examples = {{.date = "11/14/92", .lastDate = "10/20/93", .lists = 98}},
                 .runs = 1};
  EXPECT_TRUE(Has(NoteText(run), "in 1 run that chance alone would hardly make (11/14/92 to 10/20/93, 98 lists)"));
}

TEST(CsvWriterTest, FullPrecisionWhereTheTextRounds) {
  CountsReport r = Counts({{1, 10}}, 100);
  r.band.expected = 14.879999999999999;  // 124 x 6 / 50, as arithmetic gives it
  const std::string csv = Write(r, Format::kCsv), text = Write(r, Format::kText);
  EXPECT_TRUE(Has(csv, "\r\n1,10,14.88,")) << csv;
  EXPECT_TRUE(Has(text, "14.88")) << text;

  OverdueReport o;
  o.drawings = 3;
  o.lastUpdate = "07/15/00";
  o.chances.fill(0.123456789);
  const std::string overdueCsv = Write(o, Format::kCsv);
  EXPECT_TRUE(Has(overdueCsv, "\r\n1,,0.123456789\r\n")) << overdueCsv;  // never drawn: no age
  EXPECT_TRUE(Has(Write(o, Format::kText), "    1  never   0.123\n"));
}

TEST(JsonWriterTest, KeyedByNumberAndFreeOfNoise) {
  CountsReport r = Counts({{49, 3}}, 5);
  r.band.expected = 0.6000000000000001;
  const json j = json::parse(Write(r, Format::kJson));
  EXPECT_EQ(j["counts"].size(), 50u);
  EXPECT_EQ(j["counts"]["49"], 3);
  EXPECT_EQ(j["counts"]["1"], 0);
  EXPECT_TRUE(Has(Write(r, Format::kJson), "\"expected\": 0.6,"));
}

// Noise of arithmetic goes, figures that only look near a short decimal stay.
TEST(NumbersTest, DenoisedToTheShortDecimalOnlyWhereItIsNoise) {
  const struct {
    double value, written;
  } cases[] = {
      {72.49999999999999, 72.5},
      {0.1 + 0.2, 0.3},
      {576.0000000000005, 576},             // a sum of 800 terms, 4 units off
      {734.7532972032008, 734.7532972032},  // 13 digits, 7 units off
      {0.6000000000000001, 0.6},
      {0.548734274840227, 0.548734274840227},  // a p-value of 15 digits
      {1.0 / 3, 1.0 / 3},
      {800.9016960123673, 800.9016960123673},  // noise too, but around no short decimal
      {1e-300, 1e-300},
      {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Denoised(c.value), c.written) << Shortest(c.value);
}

// A simulated chance to the place of its standard error's first digit.
TEST(NumbersTest, ASimulatedChanceHasTheDigitsItsErrorAllows) {
  const struct {
    double chance, error;
    const char* text;
  } cases[] = {
      {0.9798, 0.0014, "98.0 % (s.e. 0.14 points)"},
      {0.24917, 0.0043, "24.9 % (s.e. 0.43 points)"},
      {0.0504, 0.0022, "5.0 % (s.e. 0.22 points)"},
      {0.3, 0.02, "30 % (s.e. 2 points)"},
      {0.5, 0.15, "50 % (s.e. 15 points)"},
      {0.000004, 0.00004, "< 0.001 % (s.e. 0.004 points)"},   // never 0 %
      {0.999999, 0.00002, "> 99.999 % (s.e. 0.002 points)"},  // never 100 %
      {0.7, 0, "70 %"},                                       // no error: as any chance
  };
  for (const auto& c : cases) EXPECT_EQ(Percent(c.chance, c.error), c.text);
}

// What a player reads: no exponents in tables of counts, no unit alone on
// a line, a tied list's lines under the list.
TEST(NumbersTest, WrittenAsAPlayerReadsThem) {
  EXPECT_EQ(Significant(5.040684173762012e-05, 4), "0.00005041");
  EXPECT_EQ(Significant(528512.3, 4), "528500");
  EXPECT_EQ(Significant(355.8, 4), "355.8");
  EXPECT_EQ(Wrapped(std::string(70, 'a') + " 99.09 % of them", 75), std::string(70, 'a') + "\n99.09 % of them\n");

  CountsReport r = Counts({{1, 2}}, 10);
  r.least = {35, 9, 30, 41, 27, 37};
  r.leastTied = {4, 6, 8, 15, 17, 21, 25, 31, 33, 44, 46, 48};
  const std::string text = Write(r, Format::kText);
  EXPECT_TRUE(Has(text,
                  "Least often: 35 9 30 41 27 37, and as often as 37 (0 times): 4 6 8 15 17 21 25\n"
                  "             31 33 44 46 48\n"))
      << text;
}

// A p-value below what a double holds is given as the bound, and every
// format says that it is one.
TEST(WritersTest, APValueAtTheBoundIsFlaggedInEveryFormat) {
  FamilyScan scan;
  CountsReport extreme = Counts({{50, 124}}, 124);
  extreme.chiSquare = ChiSquare{6076, 49.0 / 44, 6766, 49, kSmallestPValue};
  CountsReport even = Counts({{1, 3}}, 3);
  even.code = 2;
  even.chiSquare = ChiSquare{40, 49.0 / 44, 44.5, 49, 0.65};
  scan.members = {{{1}, extreme, kSmallestPValue, kSmallestPValue, kSmallestPValue, {}},
                  {{2}, even, 0.65, 0.65, 0.65, {}}};
  scan.chance.anyBelow = scan.chance.atLeastAsMany = scan.chance.asSmall = scan.chance.anyBhBelow =
      MonteCarlo{0.01, 0.001, 1000, 1};
  const json j = json::parse(Write(scan, Format::kJson));
  const json& bound = j["members"][0];
  for (const char* key : {"p_value", "holm", "bh"}) {
    EXPECT_EQ(bound[key], 1e-300) << key;
    EXPECT_EQ(bound[std::string(key) + "_below"], true) << key;
    EXPECT_FALSE(j["members"][1].contains(std::string(key) + "_below")) << key;
  }
  EXPECT_FALSE(bound.contains("chi_square_below"));
  const std::string csv = Write(scan, Format::kCsv), text = Write(scan, Format::kText);
  EXPECT_TRUE(Has(csv, "\r\n1,1,124,6,6766,< 1e-300,chi-square,< 1e-300,< 1e-300,")) << csv;
  EXPECT_FALSE(Has(csv, ",1e-300")) << csv;
  EXPECT_TRUE(Has(text, "p < 1e-300")) << text;
  const std::string tests = WriteTable(TestsOf(extreme), Format::kCsv);
  EXPECT_TRUE(Has(tests, ",49,< 1e-300,")) << tests;
}

TEST(TextWriterTest, MatchesAndComparisonsSayTheirFamily) {
  MatchesReport m;
  m.testNumber = "1 2 3 4 5 6";
  m.drawings = 100;
  m.atLeastChance = {0.5, 0.01, 0.9, 1, 1, 1, 1};
  m.family = FamilyOf(m.atLeastChance, kMatchesLevel);
  const std::string matches = Write(m, Format::kText);
  EXPECT_TRUE(Has(matches, "p_at_least  holm\n")) << matches;
  EXPECT_TRUE(Has(matches, "0.01  0.07\n")) << matches;  // seven rows: Holm's value of the smallest
  EXPECT_TRUE(Has(matches, "at most 35 % of histories (7 x 0.05, whatever their dependence)")) << matches;
  EXPECT_TRUE(Has(matches, "share numbers with 1 2 3 4 5 6 as often as chance predicts")) << matches;
  EXPECT_TRUE(Has(matches, "do not change the next drawing's chances")) << matches;

  CompareReport c;
  c.groups = Groups::kBallSets;
  c.kinds = Kinds::kWinning;
  c.labels = {"A", "B"};
  c.counts.resize(2);
  c.counts[0][0] = 10;
  c.counts[1][0] = 20;
  c.totals = {60, 60};
  c.contributions = {1.5, 1.5};
  c.chiSquare = ChiSquare{3, 49.0 / 44, 3.34, 49, 0.02};
  c.notes = {Note{.kind = NoteKind::kSimulatedPretests, .count = 12, .quoted = "SIMULATED"}};
  for (Groups g : {Groups::kMachines, Groups::kBallSets})
    for (Kinds k : {Kinds::kWinning, Kinds::kTest, Kinds::kAll})
      c.variants.push_back({g, k, g == c.groups && k == c.kinds ? 0.02 : 0.5});
  c.self = 3;
  std::vector<double> p;
  for (const CompareVariant& v : c.variants) p.push_back(v.pValue);
  c.family = FamilyOf(p, kLevel);
  const std::string compare = Write(c, Format::kText);
  EXPECT_TRUE(Has(compare, "This is one of the 6 ways to compare")) << compare;
  EXPECT_TRUE(Has(compare, "its p-value becomes 0.12 by Holm's method")) << compare;
  EXPECT_TRUE(Has(compare, "calls its pre-tests simulated")) << compare;
  // Some way simulated: the family's bound, said to be one.
  EXPECT_TRUE(Has(compare, "in at most 30 % of fair histories (6 x 0.05, whatever their dependence)")) << compare;
  c.familyAnyBelow = MonteCarlo{0.2272, 0.00468, 8000, 20000715};
  const std::string simulated = Write(c, Format::kText);
  EXPECT_TRUE(Has(simulated, "of 8,000 fair histories of the same shape")) << simulated;
  EXPECT_TRUE(Has(simulated, "22.7 % (s.e. 0.47 points) put some of them below 0.05")) << simulated;
  EXPECT_FALSE(Has(simulated, "at most 30 %")) << simulated;
  EXPECT_EQ(json::parse(Write(c, Format::kJson))["family"]["any_below"]["histories"], 8000);
  const std::string picture = Write(c, Format::kSvg);
  EXPECT_TRUE(Has(picture, "chi-square part 1.5")) << picture;
  EXPECT_FALSE(Has(picture, "share 1.5"));
  EXPECT_TRUE(Has(picture, "Simulated data: PRETEST.TXT says of its 12 pre-tests")) << picture;
}

}  // namespace
