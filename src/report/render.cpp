/*
 * Turns finished reports into JSON, CSV or text, with little arithmetic of its own. The counts,
 * overdue, matches and comparison renderers share one path: JSON is returned first, otherwise a
 * Table is built; CSV is that table alone, and text sets it among prose that weighs the result
 * against chance. Optional results steer the path: a missing chi-square test becomes null in JSON
 * and an early return in text. The TestsOf functions reduce the same reports to rows under one
 * shared heading, so a new column there must reach every place that builds a row.
 */
#include "report/render.h"

#include <charconv>
#include <cmath>

#include "report/json_text.h"
#include "report/table.h"

namespace drawstat::report {

namespace {

// A code that no menu offers, in the text reports.
constexpr const char* kNoMenu = "(offered by no menu)";

std::string Numbers(const std::vector<int>& numbers, const char* none = "none") {
  if (numbers.empty()) return none;
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
  return text;
}

template <size_t N>
std::vector<int> AsVector(const std::array<int, N>& a) {
  return std::vector<int>(a.begin(), a.end());
}

// How often chance alone gives a result at least this far out, in words.
std::string InFairHistories(double p) {
  // Both ends are given as bounds, so no result is rounded to impossible or certain: 0.0004 stops
  // at this line, 0.004 becomes "in only ..." and 0.2 a plain "in ...".
  if (p < 0.001) return "in fewer than 0.1 % of fair histories";
  if (p > 0.999) return "in more than 99.9 % of fair histories";
  return (p >= 0.01 ? "in " : "in only ") + Percent(p) + " of fair histories";
}

Json NotesJson(const std::vector<Note>& notes) {
  // Started as an array, since a default Json is null: without notes the field is [] and its type
  // does not change.
  Json list = Json::array();
  for (const Note& n : notes)
    list.push_back(Json{{"kind", n.kind}, {"count", n.count}, {"examples", n.examples}, {"text", n.text}});
  return list;
}

// The "Data notes" section, or nothing when there is no note.
std::string NotesText(const std::vector<Note>& notes) {
  if (notes.empty()) return {};
  // The blank line before the heading belongs to the section, so callers can append the result
  // unasked and leave no gap when there are no notes.
  std::string text = "\nData notes\n";
  for (const Note& n : notes) text += Wrapped(n.text);
  return text;
}

Json MonteCarloJson(const std::optional<MonteCarlo>& mc) {
  // Null rather than an absent field: the caller's object keeps the same keys whether or not a
  // simulation ran.
  if (!mc) return nullptr;
  return Json{
      {"p_value", mc->pValue}, {"standard_error", mc->standardError}, {"histories", mc->histories}, {"seed", mc->seed}};
}

Json ChiSquareJson(const std::optional<ChiSquare>& c) {
  if (!c) return nullptr;
  return Json{{"statistic", c->statistic},
              {"corrected", c->corrected},
              {"factor", c->factor},
              {"df", c->df},
              {"p_value", c->pValue}};
}

std::string ChiSquareText(const ChiSquare& c) {
  std::string text = Fixed(c.statistic, 2);
  // Dividing 49 by the factor gives back the fraction's lower number, rounded to a whole one: with
  // a factor of 49/44, a statistic of 60 reads "60.00, corrected x 49/44 = 66.82". A factor of 1
  // leaves the correction out.
  if (c.factor != 1) text += ", corrected x 49/" + Fixed(49 / c.factor, 0) + " = " + Fixed(c.corrected, 2);
  return text + ", " + std::to_string(c.df) + " degrees of freedom, p = " + Chance(c.pValue);
}

}  // namespace

// ------------------------------------------------------------ selections

std::string RenderSelections(Format format) {
  if (format == Format::kJson) {
    Json list = Json::array();
    for (const Selection& s : Selections()) {
      list.push_back(Json{{"code", s.code},
                          {"captions", s.captions},
                          {"machines", MachinesOf(s.row)},
                          {"ball_sets", BallSetsOf(s.row)},
                          {"kinds", KindsOf(s.row)},
                          {"balls", BallsOf(s.row)}});
    }
    return JsonText(Json{{"selections", list}});
  }
  Table t{{{"code"}, {"caption", false}, {"machines", false}, {"ball_sets", false}, {"kinds", false}, {"balls", false}},
          {}};
  for (const Selection& s : Selections()) {
    // A selection without captions gets one empty caption, or the loop below would drop its code
    // from the table; one with three captions fills three rows. Text names the missing menu, CSV
    // leaves the cell blank.
    const std::vector<std::string> captions = s.captions.empty() ? std::vector<std::string>{""} : s.captions;
    for (const std::string& caption : captions)
      t.rows.push_back({std::to_string(s.code), format == Format::kText && caption.empty() ? kNoMenu : caption,
                        MachinesOf(s.row), BallSetsOf(s.row), KindsOf(s.row), BallsOf(s.row)});
  }
  return format == Format::kCsv ? CsvTable(t) : TextTable(t);
}

// ------------------------------------------------------------ counts

std::string RenderCounts(const CountsReport& r, Format format) {
  // Codes count from 1 in the order of the list, so code 7 is element 6. The code must be one of
  // the list's, since it is not checked here.
  const SelectionRow& row = Selections()[size_t(r.code - 1)].row;
  if (format == Format::kJson) {
    Json outside = Json::array();
    for (int n = 1; n <= kNumbers; ++n)
      if (std::find(r.below.begin(), r.below.end(), n) != r.below.end() ||
          std::find(r.above.begin(), r.above.end(), n) != r.above.end())
        outside.push_back(n);
    // What has no value is written as null, so the keys stay the same. Level is the share asked of
    // the band and coverage the share it holds: an outside chance of 0.03 gives 0.97. The
    // p-value's source names the simulation whenever there is one.
    return JsonText(Json{
        {"selection", r.code},
        {"caption", r.caption.empty() ? Json(nullptr) : Json(r.caption)},
        {"box", DescribeRow(row)},
        {"counts", r.counts},
        {"total", r.total},
        {"numbers_per_drawing", r.perDrawing},
        {"drawings", r.drawings},
        {"most", AsVector(r.most)},
        {"least", AsVector(r.least)},
        {"never_drawn", r.neverDrawn},
        {"expected", r.band.expected},
        {"band",
         Json{{"level", 0.95}, {"coverage", 1 - r.band.outsideChance}, {"low", r.band.low}, {"high", r.band.high}}},
        {"below", r.below},
        {"above", r.above},
        {"outside", outside},
        {"outside_by_chance", r.outsideExpected},
        {"chi_square", ChiSquareJson(r.chiSquare)},
        {"monte_carlo", MonteCarloJson(r.monteCarlo)},
        {"p_value", r.PValue() ? Json(*r.PValue()) : Json(nullptr)},
        {"p_value_from", r.monteCarlo  ? "monte_carlo"
                         : r.chiSquare ? "chi_square"
                                       : Json(nullptr)},
        {"no_test", r.noTest.empty() ? Json(nullptr) : Json(r.noTest)},
        {"notes", NotesJson(r.notes)},
        {"screen", r.screen ? Json{{"counts", r.screen->counts},
                                   {"most", AsVector(r.screen->most)},
                                   {"least", AsVector(r.screen->least)}}
                            : Json(nullptr)}});
  }
  Table t{{{"number"}, {"count"}, {"expected"}, {"low"}, {"high"}, {"outside", false}}, {}};
  for (int n = 1; n <= kNumbers; ++n) {
    const int64_t c = r.counts[size_t(n - 1)];
    // Without drawings no number is marked, whatever the band holds. Otherwise both limits lie
    // inside it: for a band from 10 to 25, a count of 9 is below, 26 is above, and 10 and 25 stay
    // blank.
    const bool counted = r.drawings > 0;
    t.rows.push_back({std::to_string(n), std::to_string(c), Fixed(r.band.expected, 2), std::to_string(r.band.low),
                      std::to_string(r.band.high),
                      !counted          ? ""
                      : c < r.band.low  ? "below"
                      : c > r.band.high ? "above"
                                        : ""});
  }
  if (format == Format::kCsv) return CsvTable(t);

  std::string text = "Selection " + std::to_string(r.code) + ": " + (r.caption.empty() ? kNoMenu : r.caption) + "\n";
  text += Wrapped("Counted: " + DescribeRow(row) + "; " + Grouped(r.total) + " numbers from " + Grouped(r.drawings) +
                  " drawings, " + std::to_string(r.perDrawing) +
                  (r.perDrawing == 1 ? " number" : " different numbers") + " of 50 each.");
  text += "\n" + TextTable(t) + "\n";
  text += "Most often:  " + Numbers(AsVector(r.most)) + "\n";
  text += "Least often: " + Numbers(AsVector(r.least)) + "\n";
  if (!r.neverDrawn.empty()) text += Wrapped("Never drawn (the chart shows these as 0): " + Numbers(r.neverDrawn));
  if (r.screen) {
    // The chart's total is summed to stand beside r.total above: 6,006 against 6,000 in a six-ball
    // selection would mean one whole drawing left out.
    int64_t shown = 0;
    for (int64_t c : r.screen->counts) shown += c;
    text += Wrapped("The program's chart counts " + Grouped(shown) +
                    " numbers here, with drawings that the data notes below leave out; its six most often: " +
                    Numbers(AsVector(r.screen->most)) + ".");
  }
  text += NotesText(r.notes);
  text += "\nIs it chance?\n";
  // A stated reason goes first, or the next line could give the wrong one. Past both returns
  // chiSquare holds a value, which the text below dereferences.
  if (!r.noTest.empty()) return text + Wrapped("No p-value: " + r.noTest + ".");
  if (!r.chiSquare) return text + "No number was counted in this selection: there is nothing to test.\n";
  // Joined and sorted, since the reader sees one list: 3 and 40 below with 7 above read as 3 7 40.
  std::vector<int> outside = r.below;
  outside.insert(outside.end(), r.above.begin(), r.above.end());
  std::sort(outside.begin(), outside.end());
  text +=
      Wrapped("Chance expects " + Fixed(r.band.expected, 2) + " of each number, from " + std::to_string(r.band.low) +
              " to " + std::to_string(r.band.high) + " in at least 95 % of fair histories. Chance alone puts about " +
              Fixed(r.outsideExpected, 1) + " of the 50 numbers outside that band; " + std::to_string(outside.size()) +
              (outside.size() == 1 ? " is" : " are") + " outside here" +
              (outside.empty() ? "" : ": " + Numbers(outside)) + ".");
  std::string test = "Chi-square of the fifty counts against equal chance: " + ChiSquareText(*r.chiSquare) + ".";
  // Chi-square's own p-value stays in the text beside the simulated one; the closing sentence goes
  // by PValue, the value that JSON reports too.
  if (const auto& mc = r.monteCarlo) {
    test += " An expected count below " + Fixed(kSmallExpected, 0) + " makes chi-square's p-value rough; " +
            Grouped(mc->histories) + " simulated fair histories of the same drawings (seed " +
            std::to_string(mc->seed) + ") give p = " + Chance(mc->pValue) + " (standard error " +
            Chance(mc->standardError) + ").";
  }
  text += Wrapped(test + " Counts at least this uneven come up " + InFairHistories(*r.PValue()) + ".");
  return text;
}

// ------------------------------------------------------------ overdue ages

std::string RenderOverdue(const OverdueReport& r, Format format) {
  if (format == Format::kJson) {
    Json ages = Json::array();
    // A number that never came up has no age: null here, an empty cell in CSV and "never" in text,
    // so it cannot be taken for age 0, a number of the newest drawing.
    for (const auto& age : r.ages) ages.push_back(age ? Json(*age) : Json(nullptr));
    return JsonText(
        Json{{"drawings", r.drawings}, {"last_update", r.lastUpdate}, {"ages", ages}, {"p_values", r.chances}});
  }
  Table t{{{"number"}, {"age"}, {"chance"}}, {}};
  for (size_t n = 0; n < kNumbers; ++n)
    t.rows.push_back({std::to_string(n + 1),
                      r.ages[n] ? std::to_string(*r.ages[n]) : (format == Format::kCsv ? "" : "never"),
                      Chance(r.chances[n])});
  if (format == Format::kCsv) return CsvTable(t);

  std::string text = "Overdue numbers: " + Grouped(r.drawings) + " drawings, the newest of " + r.lastUpdate + ".\n\n" +
                     TextTable(t) + "\n";
  text += "Age: drawings since the number last came up (never: in none of them).\n";
  text += "Chance: of one number staying away so long, (44/50) to the power of the age.\n";
  // Searched by chance rather than age, so that numbers without an age take part; on a tie the
  // strict comparison keeps the lowest number. An age of 10 has a chance of 0.88 to the 10th
  // power, about 0.279.
  size_t longest = 0;
  for (size_t n = 1; n < kNumbers; ++n)
    if (r.chances[n] < r.chances[longest]) longest = n;
  // Fifty numbers wait at once; taken as independent, which they nearly are.
  const double anyOfFifty = 1 - std::pow(1 - r.chances[longest], double(kNumbers));
  // A chance of 0.001 for one number becomes 1 - 0.999^50 for the fifty, about 0.049: the longest
  // wait of many is judged as such, not as if that number had been picked beforehand.
  text += "\nIs it chance?\n" + Wrapped("The most overdue number is " + std::to_string(longest + 1) + " (chance " +
                                        Chance(r.chances[longest]) +
                                        " for one number alone); among fifty numbers one at least this overdue "
                                        "comes up " +
                                        InFairHistories(anyOfFifty) + ".");
  return text;
}

// ------------------------------------------------------------ test number

std::string RenderMatches(const MatchesReport& r, Format format) {
  if (format == Format::kJson) {
    // Observed is the tally by numbers, without the test number's own drawing, while screen holds
    // the program's counts; the two can differ.
    return JsonText(Json{{"test_number", r.testNumber},
                         {"compared_as", "numbers"},
                         {"drawings", r.drawings},
                         {"observed", r.observed},
                         {"expected", r.expected},
                         {"p_at_least", r.atLeastChance},
                         {"won_on", r.wonDate.empty() ? Json(nullptr) : Json(r.wonDate)},
                         {"own_drawing", r.ownDrawing.empty() ? Json(nullptr) : Json(r.ownDrawing)},
                         {"screen_differs", Json{{"count", r.screenDiffers}, {"examples", r.screenExamples}}},
                         {"screen", Json{{"drawings", r.screenDrawings}, {"observed", r.screenObserved}}},
                         {"notes", NotesJson(r.notes)}});
  }
  Table t{{{"shared"}, {"observed"}, {"expected"}, {"p_at_least"}}, {}};
  // Seven rows, since sharing none is a result as well. Expected counts can fall far below 1,
  // hence significant digits: six shared in 1,000 drawings expects about 0.00006293, which two
  // decimals would show as 0.00.
  for (size_t k = 0; k <= 6; ++k)
    t.rows.push_back(
        {std::to_string(k), std::to_string(r.observed[k]), Significant(r.expected[k], 4), Chance(r.atLeastChance[k])});
  if (format == Format::kCsv) return CsvTable(t);

  std::string text = Wrapped("Test number " + r.testNumber + " against " + Grouped(r.drawings) + " past drawings" +
                             (r.wonDate.empty() ? "" : "; it won on " + r.wonDate) + ".");
  if (!r.ownDrawing.empty())
    text += Wrapped("It is the drawing of " + r.ownDrawing +
                    ", the newest with these six numbers: that drawing is left out of the tallies, since it shares "
                    "six with itself whatever chance does.");
  text += "\n" + TextTable(t) + "\n";
  text +=
      Wrapped("Shared: numbers that the drawing has in common with the test number, compared as numbers (05 is 5).");
  if (r.screenDiffers > 0) {
    std::string dates;
    // The examples may be fewer than the drawings counted, and then the list ends in dots: 5
    // differing drawings with 3 dates held print the three and ", ...".
    for (const std::string& d : r.screenExamples) dates += (dates.empty() ? "" : ", ") + d;
    text += Wrapped("The test-number screen compares them as text, and counts " + Grouped(r.screenDiffers) +
                    (r.screenDiffers == 1 ? " of these drawings" : " of these drawings each") +
                    " with another number shared (" + dates +
                    (r.screenDiffers > int64_t(r.screenExamples.size()) ? ", ..." : "") + ").");
  }
  text += Wrapped(
      "Expected: drawings that chance alone makes share so many numbers (six of fifty drawn; all "
      "six once in " +
      Grouped(15890700) + " drawings).");
  text += Wrapped("p_at_least: the chance of at least the observed number of such drawings.");
  return text + NotesText(r.notes);
}

// ------------------------------------------------------------ comparisons

std::string RenderComparison(const CompareReport& r, Format format) {
  const bool machines = r.groups == Groups::kMachines;
  // Anything but winning or test reads as all, and the heading of the text follows the same rule.
  const char* kinds = r.kinds == Kinds::kWinning ? "winning" : r.kinds == Kinds::kTest ? "test" : "all";
  if (format == Format::kJson) {
    return JsonText(Json{{"groups", machines ? "machines" : "ball-sets"},
                         {"kind", kinds},
                         {"labels", r.labels},
                         {"totals", r.totals},
                         {"counts", r.counts},
                         {"chi_square_parts", r.contributions},
                         {"chi_square", ChiSquareJson(r.chiSquare)},
                         {"smallest_expected", r.smallestExpected},
                         {"monte_carlo", MonteCarloJson(r.monteCarlo)},
                         {"p_value", r.PValue() ? Json(*r.PValue()) : Json(nullptr)},
                         {"p_value_from", r.monteCarlo  ? "monte_carlo"
                                          : r.chiSquare ? "chi_square"
                                                        : Json(nullptr)},
                         {"notes", NotesJson(r.notes)}});
  }
  Table t{{{machines ? "machine" : "ball_set", machines}, {"numbers"}, {"chi_square_part"}}, {}};
  // Only CSV carries the fifty counts of each group. These headings and the cells added below hang
  // on the same condition, so change them together, or the rows will no longer fit the columns.
  if (format == Format::kCsv)
    for (int n = 1; n <= kNumbers; ++n) t.columns.push_back({std::to_string(n)});
  for (size_t g = 0; g < r.labels.size(); ++g) {
    std::vector<std::string> cells{r.labels[g], std::to_string(r.totals[g]), Fixed(r.contributions[g], 2)};
    if (format == Format::kCsv)
      for (int64_t c : r.counts[g]) cells.push_back(std::to_string(c));
    t.rows.push_back(std::move(cells));
  }
  if (format == Format::kCsv) return CsvTable(t);

  const char* what = r.kinds == Kinds::kWinning ? "winning drawings"
                     : r.kinds == Kinds::kTest  ? "test drawings"
                                                : "winning and test drawings";
  std::string text = Wrapped(std::string(machines ? "Drawing machines" : "Ball sets") + " against each other: " + what +
                             ", balls 1-6.");
  text += "\n" + TextTable(t) + "\n";
  text += "chi_square_part: the group's part of the chi-square statistic (uncorrected).\n";
  text += NotesText(r.notes) + "\nIs it chance?\n";
  // This return keeps the dereferences below from an empty chiSquare; the table and the notes are
  // already in the text by then.
  if (!r.chiSquare) return text + "Fewer than two groups have counts: there is nothing to compare.\n";
  std::string test =
      "Chi-square of homogeneity (" + std::to_string(r.labels.size()) + " x 50): " + ChiSquareText(*r.chiSquare) + ".";
  // The smallest expected count is named only with a simulation, because it is the reason given
  // for the simulated value.
  if (const auto& mc = r.monteCarlo) {
    test += " Some group is expected to draw a number only " + Fixed(r.smallestExpected, 2) + " times, below " +
            Fixed(kSmallExpected, 0) + ", which makes chi-square's p-value rough; " + Grouped(mc->histories) +
            " simulated fair histories of as many drawings in each group (seed " + std::to_string(mc->seed) +
            ") give p = " + Chance(mc->pValue) + " (standard error " + Chance(mc->standardError) + ").";
  }
  text += Wrapped(test + " Groups at least this different come up " + InFairHistories(*r.PValue()) + ".");
  return text;
}

// ------------------------------------------------------------ tests

namespace {
// Nine columns, of which the row builders fill the first eight; MarkNotes adds the ninth.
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
  for (const Note& n : notes) kinds += (kinds.empty() ? "" : " ") + n.kind;
  // Adds one cell to each row now in the table, so it must run once, after the last row is in. The
  // rows share one list, since the notes belong to the report and not to one test.
  for (auto& row : t.rows) row.push_back(kinds);
}

std::string Shortest(double value) {
  char text[64];
  // Without a precision to_chars writes the fewest digits that read back as the same double, so
  // 0.1 stays "0.1" and no p-value is rounded. It adds no final zero byte, hence the end pointer.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// The rows of a chi-square test, and of its simulation where there is one.
void ChiSquareRows(Table& t, const std::string& test, const std::string& expected, const std::optional<ChiSquare>& c,
                   const std::optional<MonteCarlo>& mc, const std::string& noTest) {
  // A test that could not be made keeps a row that says why, with a blank under used, so its
  // absence shows.
  if (!c) {
    t.rows.push_back(
        {test, "", expected, "", "", "", noTest.empty() ? "none: nothing counted" : "none: " + noTest, ""});
    return;
  }
  const std::string method =
      c->factor != 1 ? "chi-square, corrected x 49/" + Fixed(49 / c->factor, 0) : std::string("chi-square");
  // Both rows show the corrected statistic, and just one says yes: the simulation where there is
  // one, otherwise chi-square. The simulation leaves df blank, as its p-value does not rest on it.
  t.rows.push_back({test, "", expected, Shortest(c->corrected), std::to_string(c->df), Shortest(c->pValue), method,
                    mc ? "no" : "yes"});
  if (mc)
    t.rows.push_back({test, "", expected, Shortest(c->corrected), "", Shortest(mc->pValue),
                      "monte carlo, " + std::to_string(mc->histories) + " histories, seed " + std::to_string(mc->seed) +
                          ", standard error " + Shortest(mc->standardError),
                      "yes"});
}
}  // namespace

Table TestsOf(const CountsReport& r) {
  Table t = TestsTable();
  ChiSquareRows(t, "selection " + std::to_string(r.code) + ": equal chance", Shortest(r.band.expected), r.chiSquare,
                r.monteCarlo, r.noTest);
  MarkNotes(t, r.notes);
  return t;
}

Table TestsOf(const OverdueReport& r) {
  Table t = TestsTable();
  // A number that never came up has no age, so the count of all drawings stands for the time it
  // has been away: with 200 drawings its observed value is 200.
  for (size_t n = 0; n < kNumbers; ++n)
    t.rows.push_back({"number " + std::to_string(n + 1) + " away so long",
                      r.ages[n] ? std::to_string(*r.ages[n]) : std::to_string(r.drawings), "", "", "",
                      Shortest(r.chances[n]), "(44/50) to the power of the age", "yes"});
  MarkNotes(t, r.notes);
  return t;
}

Table TestsOf(const MatchesReport& r) {
  Table t = TestsTable();
  // Each row is a test of its own, so all seven say yes. None observed gives a chance of 1, since
  // at least none is certain.
  for (size_t k = 0; k <= 6; ++k)
    t.rows.push_back({"drawings sharing " + std::to_string(k), std::to_string(r.observed[k]), Shortest(r.expected[k]),
                      "", "", Shortest(r.atLeastChance[k]), "binomial, at least the observed", "yes"});
  MarkNotes(t, r.notes);
  return t;
}

Table TestsOf(const CompareReport& r) {
  Table t = TestsTable();
  // Expected stays blank because it differs by group, and with no reason passed a missing test
  // reads "none: nothing counted".
  ChiSquareRows(t, std::string(r.groups == Groups::kMachines ? "machines" : "ball sets") + ": homogeneity", "",
                r.chiSquare, r.monteCarlo, {});
  MarkNotes(t, r.notes);
  return t;
}

Table NotesOf(const std::vector<Note>& notes) {
  Table t{{{"kind", false}, {"count"}, {"examples", false}, {"text", false}}, {}};
  for (const Note& n : notes) {
    std::string examples;
    for (const std::string& e : n.examples) examples += (examples.empty() ? "" : "; ") + e;
    t.rows.push_back({n.kind, std::to_string(n.count), examples, n.text});
  }
  return t;
}

std::string RenderTable(const Table& table, Format format) {
  // Every format but CSV comes out as text, kJson too.
  return format == Format::kCsv ? CsvTable(table) : TextTable(table);
}

}  // namespace drawstat::report
