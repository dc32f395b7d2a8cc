#include "report/writers/tables.h"

#include <algorithm>

#include "report/writers/words.h"

namespace drawstat::report {

namespace {
// A figure as the text rounds it, or at full precision for CSV.
std::string Figure(double value, Layout layout, const std::string& rounded) {
  return layout == Layout::kCsv ? Shortest(value) : rounded;
}
// A chance: "< 1e-300" at the bound in both.
std::string ChanceFigure(double value, Layout layout) {
  return layout == Layout::kCsv ? ShortestChance(value) : Chance(value);
}
}  // namespace

// ------------------------------------------------------------ the figures

Table SelectionsTable(const SelectionList& list, Layout layout) {
  Table t{{{"code"}, {"caption", false}, {"machines", false}, {"ball_sets", false}, {"kinds", false}, {"balls", false}},
          {}};
  for (const Selection& s : list.selections) {
    const std::vector<std::string> captions = s.captions.empty() ? std::vector<std::string>{""} : s.captions;
    for (const std::string& caption : captions)
      t.rows.push_back({std::to_string(s.code),
                        layout == Layout::kText && caption.empty() ? std::string(kNoMenu) : caption, MachinesOf(s.row),
                        BallSetsOf(s.row), KindsOf(s.row), BallsOf(s.row)});
  }
  return t;
}

Table CountsTable(const CountsReport& r, Layout layout) {
  Table t{{{"number"}, {"count"}, {"expected"}, {"low"}, {"high"}, {"outside", false}}, {}};
  const auto in = [](const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
  };
  for (int n = 1; n <= kNumbers; ++n) {
    const int64_t c = r.counts[size_t(n - 1)];
    t.rows.push_back({std::to_string(n), std::to_string(c), Figure(r.band.expected, layout, Fixed(r.band.expected, 2)),
                      std::to_string(r.band.low), std::to_string(r.band.high),
                      in(r.below, n)   ? "below"
                      : in(r.above, n) ? "above"
                                       : ""});
  }
  return t;
}

Table OverdueTable(const OverdueReport& r, Layout layout) {
  Table t{{{"number"}, {"age"}, {"chance"}}, {}};
  for (size_t n = 0; n < kNumbers; ++n)
    t.rows.push_back({std::to_string(n + 1),
                      r.ages[n] ? std::to_string(*r.ages[n]) : (layout == Layout::kCsv ? "" : "never"),
                      ChanceFigure(r.chances[n], layout)});
  return t;
}

Table MatchesTable(const MatchesReport& r, Layout layout) {
  Table t{{{"shared"}, {"observed"}, {"expected"}, {"p_at_least"}, {"holm"}}, {}};
  for (size_t k = 0; k <= 6; ++k)
    t.rows.push_back({std::to_string(k), std::to_string(r.observed[k]),
                      Figure(r.expected[k], layout, Significant(r.expected[k], 4)),
                      ChanceFigure(r.atLeastChance[k], layout), ChanceFigure(r.family.holm[k], layout)});
  return t;
}

Table CompareTable(const CompareReport& r, Layout layout) {
  const bool machines = r.groups == Groups::kMachines, csv = layout == Layout::kCsv;
  Table t{{{machines ? "machine" : "ball_set", machines}, {"numbers"}, {"chi_square_part"}}, {}};
  if (csv)
    for (int n = 1; n <= kNumbers; ++n) t.columns.push_back({std::to_string(n)});
  for (size_t g = 0; g < r.labels.size(); ++g) {
    std::vector<std::string> cells{r.labels[g], std::to_string(r.totals[g]),
                                   Figure(r.contributions[g], layout, Fixed(r.contributions[g], 2))};
    if (csv)
      for (int64_t c : r.counts[g]) cells.push_back(std::to_string(c));
    t.rows.push_back(std::move(cells));
  }
  return t;
}

Table ScanTable(const FamilyScan& scan, Layout layout) {
  Table t{{{"rank"},
           {"codes", false},
           {"drawings"},
           {"balls"},
           {"chi_square"},
           {"p_value"},
           {"p_from", false},
           {"holm"},
           {"bh"},
           {"bias_80"},
           {"below", false}},
          {}};
  for (size_t i = 0; i < scan.members.size(); ++i) {
    const FamilyMember& m = scan.members[i];
    const double chi = m.counts.chiSquare->corrected;
    t.rows.push_back(
        {std::to_string(i + 1), Spaced(m.codes), std::to_string(m.counts.drawings), std::to_string(m.counts.perDrawing),
         Figure(chi, layout, Fixed(chi, 2)), ChanceFigure(m.pValue, layout),
         m.counts.monteCarlo ? "simulated" : "chi-square", ChanceFigure(m.holm, layout), ChanceFigure(m.bh, layout),
         m.power ? Figure(m.power->above, layout, Chance(m.power->above)) : "none", m.pValue < kLevel ? "yes" : ""});
  }
  return t;
}

Table SerialTable(const std::vector<SerialClass>& classes, const char* test, Layout layout) {
  const bool csv = layout == Layout::kCsv;
  Table t{{}, {}};
  if (csv) t.columns.push_back({"test", false});
  t.columns.insert(t.columns.end(), {{"class", false}, {"observed"}, {"expected"}});
  for (const SerialClass& c : classes) {
    const std::string name = c.andMore        ? std::to_string(c.from) + "+"
                             : c.from == c.to ? std::to_string(c.from)
                                              : std::to_string(c.from) + "-" + std::to_string(c.to);
    std::vector<std::string> cells{name, std::to_string(c.observed),
                                   Figure(c.expected, layout, Significant(c.expected, 4))};
    if (csv) cells.insert(cells.begin(), test);
    t.rows.push_back(std::move(cells));
  }
  return t;
}

// ------------------------------------------------------------ tests

namespace {
Table TestsTable() {
  return Table{{{"test", false},
                {"observed"},
                {"expected"},
                {"statistic"},
                {"df"},
                {"p_value"},
                {"method", false},
                {"used", false},
                {"data_notes", false}},
               {}};
}

// The kinds of the notes, for the last column of each row of tests.
void MarkNotes(Table& t, const std::vector<Note>& notes) {
  std::string kinds;
  for (const Note& n : notes) kinds += (kinds.empty() ? "" : " ") + std::string(NoteKindName(n.kind));
  for (auto& row : t.rows) row.push_back(kinds);
}

// The rows of a chi-square test, and of its simulation where there is one.
void ChiSquareRows(Table& t, const std::string& test, const std::string& expected, const std::optional<ChiSquare>& c,
                   const std::optional<MonteCarlo>& mc, const std::string& noTest) {
  if (!c) {
    t.rows.push_back(
        {test, "", expected, "", "", "", noTest.empty() ? "none: nothing counted" : "none: " + noTest, ""});
    return;
  }
  const std::string method =
      c->factor != 1 ? "chi-square, corrected x 49/" + Fixed(49 / c->factor, 0) : std::string("chi-square");
  t.rows.push_back({test, "", expected, Shortest(c->corrected), std::to_string(c->df), ShortestChance(c->pValue),
                    method, mc ? "no" : "yes"});
  if (mc)
    t.rows.push_back({test, "", expected, Shortest(c->corrected), "", ShortestChance(mc->pValue),
                      "monte carlo, " + std::to_string(mc->histories) + " histories, seed " + std::to_string(mc->seed) +
                          ", standard error " + Shortest(mc->standardError),
                      "yes"});
}
}  // namespace

Table TestsOf(const CountsReport& r) {
  Table t = TestsTable();
  ChiSquareRows(t, "selection " + std::to_string(r.code) + ": equal chance", Shortest(r.band.expected), r.chiSquare,
                r.monteCarlo, UntestedWords(r));
  MarkNotes(t, r.notes);
  return t;
}

Table TestsOf(const OverdueReport& r) {
  Table t = TestsTable();
  for (size_t n = 0; n < kNumbers; ++n)
    t.rows.push_back({"number " + std::to_string(n + 1) + " away so long",
                      r.ages[n] ? std::to_string(*r.ages[n]) : std::to_string(r.drawings), "", "", "",
                      ShortestChance(r.chances[n]), "(44/50) to the power of the age", "yes"});
  MarkNotes(t, r.notes);
  return t;
}

Table TestsOf(const MatchesReport& r) {
  Table t = TestsTable();
  for (size_t k = 0; k <= 6; ++k)
    t.rows.push_back({"drawings sharing " + std::to_string(k), std::to_string(r.observed[k]), Shortest(r.expected[k]),
                      "", "", ShortestChance(r.atLeastChance[k]), "binomial, at least the observed", "yes"});
  MarkNotes(t, r.notes);
  return t;
}

Table TestsOf(const CompareReport& r) {
  Table t = TestsTable();
  ChiSquareRows(t, std::string(r.groups == Groups::kMachines ? "machines" : "ball sets") + ": homogeneity", "",
                r.chiSquare, r.monteCarlo, {});
  if (const auto& mc = r.familyAnyBelow)
    t.rows.push_back({"family: some of the " + std::to_string(r.variants.size()) + " ways below " + Shortest(kLevel),
                      std::to_string(r.family->below), Shortest(r.family->belowExpected), "", "",
                      ShortestChance(mc->pValue),
                      "fair histories of the same shape, " + std::to_string(mc->histories) + ", seed " +
                          std::to_string(mc->seed) + ", standard error " + Shortest(mc->standardError),
                      "yes"});
  MarkNotes(t, r.notes);
  return t;
}

Table TestsOf(const FamilyScan& scan) {
  Table t = TestsTable();
  for (const FamilyMember& m : scan.members) {
    const CountsReport& r = m.counts;
    ChiSquareRows(t, "selection " + Spaced(m.codes) + ": equal chance", Shortest(r.band.expected), r.chiSquare,
                  r.monteCarlo, UntestedWords(r));
  }
  const FamilyChance& c = scan.chance;
  const auto histories = [&](const MonteCarlo& mc) {
    return "fair histories of the same shape, " + std::to_string(c.histories) + ", seed " + std::to_string(c.seed) +
           ", standard error " + Shortest(mc.standardError);
  };
  t.rows.push_back({"family: at least as many below " + Shortest(kLevel), std::to_string(scan.below),
                    Shortest(scan.belowExpected), "", "", Shortest(c.atLeastAsMany.pValue), histories(c.atLeastAsMany),
                    "yes"});
  if (!scan.members.empty())
    t.rows.push_back({"family: a smallest p-value as small", ShortestChance(scan.members.front().pValue), "", "", "",
                      Shortest(c.asSmall.pValue), histories(c.asSmall), "yes"});
  MarkNotes(t, scan.notes);
  return t;
}

Table TestsOf(const SerialReport& r) {
  Table t = TestsTable();
  const std::string simulated =
      r.simulated ? "simulated, " + std::to_string(r.simulated->shared.histories) + " fair histories of this shape"
                  : "";
  const auto row = [&](const std::string& test, const std::optional<ChiSquare>& c, double p) {
    if (c)
      t.rows.push_back({test, "", "", Shortest(c->statistic), std::to_string(c->df), ShortestChance(p),
                        r.simulated ? simulated : "chi-square", "yes"});
  };
  row("numbers shared by consecutive drawings", r.sharedTest, r.SharedPValue());
  if (r.sharedTest)
    t.rows.push_back({"mean shared by consecutive drawings", Shortest(r.meanShared), Shortest(r.meanExpected), "", "",
                      ShortestChance(r.MeanPValue()), r.simulated ? simulated : "normal, two-sided", "yes"});
  row("waits between a number's drawings", r.gapTest, r.GapPValue());
  if (r.gapTest)
    t.rows.push_back({"longest wait among " + std::to_string(r.waits), std::to_string(r.longestGap), "", "", "",
                      ShortestChance(r.longestChance), r.simulated ? simulated : "Poisson, waits seen", "yes"});
  MarkNotes(t, r.notes);
  return t;
}

Table NotesOf(const std::vector<Note>& notes) {
  Table t{{{"kind", false}, {"count"}, {"examples", false}, {"text", false}}, {}};
  for (const Note& n : notes) {
    std::string examples;
    for (const std::string& e : ExampleTexts(n)) examples += (examples.empty() ? "" : "; ") + e;
    t.rows.push_back({std::string(NoteKindName(n.kind)), std::to_string(n.count), examples, NoteText(n)});
  }
  return t;
}

}  // namespace drawstat::report
