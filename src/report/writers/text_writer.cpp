#include "report/writers/text_writer.h"

#include "report/writers/table.h"
#include "report/writers/tables.h"
#include "report/writers/words.h"

namespace drawstat::report {

namespace {

constexpr double kFairOdds = 15890700;

std::string Numbers(const std::vector<int>& numbers, const char* none = "none") {
  if (numbers.empty()) return none;
  return Spaced(numbers);
}

template <size_t N>
std::vector<int> AsVector(const std::array<int, N>& a) {
  return std::vector<int>(a.begin(), a.end());
}

// How often chance alone gives a result at least this far out, in words.
std::string InFairHistories(double p) {
  if (p < 0.001) return "in fewer than 0.1 % of fair histories";
  if (p > 0.999) return "in more than 99.9 % of fair histories";
  return (p >= 0.01 ? "in " : "in only ") + Percent(p) + " of fair histories";
}

// The "Data notes" section, or nothing when there is no note.
std::string NotesText(const std::vector<Note>& notes) {
  if (notes.empty()) return {};
  std::string text = "\nData notes\n";
  for (const Note& n : notes) text += Wrapped(NoteText(n));
  return text;
}

std::string ChiSquareText(const ChiSquare& c) {
  std::string text = Fixed(c.statistic, 2);
  if (c.factor != 1) text += ", corrected x 49/" + Fixed(49 / c.factor, 0) + " = " + Fixed(c.corrected, 2);
  return text + ", " + std::to_string(c.df) + " degrees of freedom, p = " + Chance(c.pValue);
}

std::string Millions(double drawings) { return Significant(drawings / 1e6, 3) + " million"; }

std::string PowerText(const PowerFigure& power, int64_t drawings, int perDrawing) {
  const std::string head = "How large a bias would it find? ";
  const auto& bias = power.bias;
  if (!bias)
    return Wrapped(head + "With " + Grouped(drawings) + (drawings == 1 ? " drawing" : " drawings") +
                   ", not even a number drawn every time is found 80 % of the time at the 5 % level.");
  return Wrapped(
      head + "With " + Grouped(drawings) + " drawings, one number drawn " +
      (perDrawing == 1 ? "as the first ball " : "") + "with chance " + Chance(bias->above) + " instead of " +
      Chance(bias->fair) + (bias->below > 0 ? " (or " + Chance(bias->below) + " instead)" : std::string()) +
      " is found 80 % of the time at the 5 % level; smaller biases are mostly missed, so a large p-value does not "
      "show that the drawings are fair. A ticket holding a number so favoured would share all six once in " +
      Millions(bias->ticketOdds) + " drawings instead of once in " + Millions(kFairOdds) + " (" +
      Significant(bias->ticketFactor, 3) + " times as often): still no jackpot a player could count on.");
}

std::string FamilyText(const FamilyPlace& f) {
  const std::vector<int>& others = f.sameDrawings;
  return Wrapped(
      "This is one of the " + std::to_string(f.selections) + " different selections that the 124 codes count" +
      (others.empty()       ? ""
       : others.size() == 1 ? " (code " + Spaced(others) + " counts the same drawings)"
                            : " (codes " + Spaced(others) + " count the same drawings)") +
      "; among so many, chance alone puts about " + Fixed(f.belowExpected, 1) + " below " + Fixed(kLevel, 2) +
      ". Allowing for all of them, its p-value becomes " + Chance(f.holm) + " by Holm's method and " + Chance(f.bh) +
      " by Benjamini and Hochberg's (drawstat-report scan tests them all).");
}

// A simulated share with its standard error in points: "24.4 % (s.e. 0.41)".
std::string WithError(const MonteCarlo& mc) {
  return Percent(mc.pValue) + " (s.e. " + Significant(100 * mc.standardError, 2) + ")";
}

std::string TestText(const std::optional<ChiSquare>& c, const std::optional<MonteCarlo>& simulated = std::nullopt) {
  const double p = simulated ? simulated->pValue : c->pValue;
  return "chi-square " + Fixed(c->statistic, 2) + ", " + std::to_string(c->df) +
         " degrees of freedom, p = " + Chance(p) +
         (simulated ? " from fair histories of this shape (standard error " + Chance(simulated->standardError) + ")"
                    : "") +
         ": results at least this far from chance come up in " + Percent(p) + " of fair histories.";
}

}  // namespace

// ------------------------------------------------------------ selections

std::string TextOf(const SelectionList& list) { return TextTable(SelectionsTable(list, Layout::kText)); }

// ------------------------------------------------------------ counts

std::string TextOf(const CountsReport& r) {
  const SelectionRow& row = Selections()[size_t(r.code - 1)].row;
  std::string text =
      "Selection " + std::to_string(r.code) + ": " + (r.caption.empty() ? std::string(kNoMenu) : r.caption) + "\n";
  text += Wrapped("Counted: " + DescribeRow(row) + "; " + Grouped(r.total) + " numbers from " + Grouped(r.drawings) +
                  " drawings, " + std::to_string(r.perDrawing) +
                  (r.perDrawing == 1 ? " number" : " different numbers") + " of 50 each.");
  text += "\n" + TextTable(CountsTable(r, Layout::kText)) + "\n";
  text += "Most often:  " + Numbers(AsVector(r.most)) + "\n";
  text += "Least often: " + Numbers(AsVector(r.least)) + "\n";
  if (!r.neverDrawn.empty()) text += Wrapped("Never drawn (the chart shows these as 0): " + Numbers(r.neverDrawn));
  if (r.screen)
    text += Wrapped("The program's chart counts " + Grouped(r.screen->total) +
                    " numbers here, with drawings that the data notes below leave out; its six most often: " +
                    Numbers(AsVector(r.screen->most)) + ".");
  text += NotesText(r.notes);
  text += "\nIs it chance?\n";
  if (r.untested == Untested::kOneDrawing) return text + Wrapped("No p-value: " + UntestedWords(r) + ".");
  if (!r.chiSquare) return text + "No number was counted in this selection: there is nothing to test.\n";
  text +=
      Wrapped("Chance expects " + Fixed(r.band.expected, 2) + " of each number, from " + std::to_string(r.band.low) +
              " to " + std::to_string(r.band.high) + " in at least 95 % of fair histories. Chance alone puts about " +
              Fixed(r.outsideExpected, 1) + " of the 50 numbers outside that band; " +
              std::to_string(r.outside.size()) + (r.outside.size() == 1 ? " is" : " are") + " outside here" +
              (r.outside.empty() ? "" : ": " + Numbers(r.outside)) + ".");
  std::string test = "Chi-square of the fifty counts against equal chance: " + ChiSquareText(*r.chiSquare) + ".";
  if (const auto& mc = r.monteCarlo) {
    test += " An expected count below " + Fixed(kSmallExpected, 0) + " makes chi-square's p-value rough; " +
            Grouped(mc->histories) + " simulated fair histories of the same drawings (seed " +
            std::to_string(mc->seed) + ") give p = " + Chance(mc->pValue) + " (standard error " +
            Chance(mc->standardError) + ").";
  }
  text += Wrapped(test + " Counts at least this uneven come up " + InFairHistories(*r.PValue()) + ".");
  if (r.family) text += FamilyText(*r.family);
  if (r.power) text += PowerText(*r.power, r.drawings, r.perDrawing);
  return text;
}

// ------------------------------------------------------------ overdue ages

std::string TextOf(const OverdueReport& r) {
  std::string text = "Overdue numbers: " + Grouped(r.drawings) + " drawings, the newest of " + r.lastUpdate + ".\n\n" +
                     TextTable(OverdueTable(r, Layout::kText)) + "\n";
  text += "Age: drawings since the number last came up (never: in none of them).\n";
  text += "Chance: of one number staying away so long, (44/50) to the power of the age.\n";
  text += "\nIs it chance?\n" + Wrapped("The most overdue number is " + std::to_string(r.mostOverdue) + " (chance " +
                                        Chance(r.chances[size_t(r.mostOverdue - 1)]) +
                                        " for one number alone); among fifty numbers one at least this overdue "
                                        "comes up " +
                                        InFairHistories(r.anyOfFifty) + ".");
  return text;
}

// ------------------------------------------------------------ test number

std::string TextOf(const MatchesReport& r) {
  std::string text = Wrapped("Test number " + r.testNumber + " against " + Grouped(r.drawings) + " past drawings" +
                             (r.wonDate.empty() ? "" : "; it won on " + r.wonDate) + ".");
  if (!r.ownDrawing.empty())
    text += Wrapped("It is the drawing of " + r.ownDrawing +
                    ", the newest with these six numbers: that drawing is left out of the tallies, since it shares "
                    "six with itself whatever chance does.");
  text += "\n" + TextTable(MatchesTable(r, Layout::kText)) + "\n";
  text +=
      Wrapped("Shared: numbers that the drawing has in common with the test number, compared as numbers (05 is 5).");
  if (r.screenDiffers > 0) {
    std::string dates;
    for (const std::string& d : r.screenExamples) dates += (dates.empty() ? "" : ", ") + d;
    text += Wrapped("The test-number screen compares them as text, and counts " + Grouped(r.screenDiffers) +
                    (r.screenDiffers == 1 ? " of these drawings" : " of these drawings each") +
                    " with another number shared (" + dates +
                    (r.screenDiffers > int64_t(r.screenExamples.size()) ? ", ..." : "") + ").");
  }
  text += Wrapped(
      "Expected: drawings that chance alone makes share so many numbers (six of fifty drawn; all "
      "six once in " +
      Grouped(int64_t(kFairOdds)) + " drawings).");
  text += Wrapped("p_at_least: the chance of at least the observed number of such drawings.");
  return text + NotesText(r.notes);
}

// ------------------------------------------------------------ comparisons

std::string TextOf(const CompareReport& r) {
  const bool machines = r.groups == Groups::kMachines;
  const char* what = r.kinds == Kinds::kWinning ? "winning drawings"
                     : r.kinds == Kinds::kTest  ? "test drawings"
                                                : "winning and test drawings";
  std::string text = Wrapped(std::string(machines ? "Drawing machines" : "Ball sets") + " against each other: " + what +
                             ", balls 1-6.");
  text += "\n" + TextTable(CompareTable(r, Layout::kText)) + "\n";
  text += "chi_square_part: the group's part of the chi-square statistic (uncorrected).\n";
  text += NotesText(r.notes) + "\nIs it chance?\n";
  if (!r.chiSquare) return text + "Fewer than two groups have counts: there is nothing to compare.\n";
  std::string test =
      "Chi-square of homogeneity (" + std::to_string(r.labels.size()) + " x 50): " + ChiSquareText(*r.chiSquare) + ".";
  if (const auto& mc = r.monteCarlo) {
    test += " Some group is expected to draw a number only " + Fixed(r.smallestExpected, 2) + " times, below " +
            Fixed(kSmallExpected, 0) + ", which makes chi-square's p-value rough; " + Grouped(mc->histories) +
            " simulated fair histories of as many drawings in each group (seed " + std::to_string(mc->seed) +
            ") give p = " + Chance(mc->pValue) + " (standard error " + Chance(mc->standardError) + ").";
  }
  text += Wrapped(test + " Groups at least this different come up " + InFairHistories(*r.PValue()) + ".");
  const std::string noun = machines ? "machine " : "ball set ";
  std::vector<std::string> each;
  for (size_t g = 0; g < r.biasFound.size(); ++g)
    if (r.biasFound[g]) each.push_back(Chance(*r.biasFound[g]) + " (" + noun + r.labels[g] + ")");
  std::string list;
  for (size_t i = 0; i < each.size(); ++i) list += (i == 0 ? "" : i + 1 == each.size() ? " and " : ", ") + each[i];
  text += Wrapped("How large a bias would it find? One number drawn with chance p instead of " + Chance(r.fair) +
                  " by one " + noun + "alone, fair elsewhere, is found 80 % of the time at the 5 % level for p of at " +
                  "least " + list + ".");
  return text;
}

// ------------------------------------------------------------ the family

std::string TextOf(const FamilyScan& scan) {
  const size_t n = scan.members.size();
  std::string text = Wrapped("Every selection at once: the 124 codes count " + std::to_string(n) +
                             " different selections (codes that count the same drawings are one, listed "
                             "together), each tested against equal chance as the counts command tests it.");
  if (!scan.untested.empty()) text += Wrapped("Codes with nothing to test, left out: " + Spaced(scan.untested) + ".");
  text += "\n" + TextTable(ScanTable(scan, Layout::kText)) + "\n";
  text += Wrapped("chi_square: corrected for the numbers a drawing holds; holm, bh: the p-value allowing for all " +
                  std::to_string(n) +
                  " selections, by Holm's method (the chance of any false finding at most the value) and by "
                  "Benjamini and Hochberg's (the expected share of false findings at most the value); bias_80: "
                  "the chance of one number (fair: 0.12 of six balls, 0.02 of the first) that the test finds "
                  "80 % of the time at the 5 % level.");
  text += "\nIs it chance?\n";
  if (n == 0) return text + "No selection has anything to test.\n";
  const FamilyChance& c = scan.chance;
  const FamilyMember& smallest = scan.members.front();
  const std::string level = Fixed(kLevel, 2);
  text += Wrapped(std::to_string(scan.below) + " of the " + std::to_string(n) + " selections " +
                  (scan.below == 1 ? "is" : "are") + " below " + level + ", where chance alone expects " +
                  Fixed(scan.belowExpected, 1) + ". The selections share drawings, so their p-values rise and " +
                  "fall together; of " + Grouped(c.histories) + " fair histories of the same shape (as many " +
                  "drawings for each machine, ball set and kind, seed " + std::to_string(c.seed) + "), " +
                  WithError(c.atLeastAsMany) + " have at least " + std::to_string(scan.below) + " below " + level +
                  ", " + WithError(c.anyBelow) + " have at least one, and " + WithError(c.asSmall) +
                  " have one as small as the smallest here (selection " + std::to_string(smallest.codes.front()) +
                  ", p = " + Chance(smallest.pValue) + ").");
  text += Wrapped("Allowing for all " + std::to_string(n) + ": " + std::to_string(scan.holmBelow) +
                  " by Holm's method and " + std::to_string(scan.bhBelow) + " by Benjamini and Hochberg's are below " +
                  level + " (the smallest values " + Chance(smallest.holm) + " and " + Chance(scan.smallestBh) +
                  "); Benjamini and Hochberg's finds something in " + WithError(c.anyBhBelow) +
                  " of the fair histories (s.e.: the standard error of each share, in points).");
  return text;
}

// ------------------------------------------------------------ serial tests

std::string TextOf(const SerialReport& r) {
  std::string text =
      Wrapped("Serial tests: " + Grouped(r.drawings) + " winning drawings" +
              (r.lastUpdate.empty() ? "" : ", the newest of " + r.lastUpdate) + ", taken in the order drawn.");
  if (r.leftOut > 0)
    text += Wrapped(Grouped(r.leftOut) + (r.leftOut == 1 ? " drawing does" : " drawings do") +
                    " not hold six different numbers from 1 to 50: left out, with the pairs and waits that "
                    "pass through them.");
  text += "\nNumbers shared by consecutive drawings\n";
  if (!r.sharedTest) return text + "Fewer than two drawings follow one another: there is nothing to test.\n";
  text += "\n" + TextTable(SerialTable(r.sharedClasses, "", Layout::kText)) + "\n";
  text += Wrapped("Of " + Grouped(r.pairs) +
                  " pairs of consecutive drawings; expected: as chance shares numbers "
                  "between any two drawings (six of fifty, hypergeometric).");
  text += "\nIs it chance?\n" +
          Wrapped("Shared numbers against chance: " +
                  TestText(r.sharedTest, r.simulated ? std::optional(r.simulated->shared) : std::nullopt) +
                  " On average " + Fixed(r.meanShared, 3) + " shared, where chance expects " +
                  Fixed(r.meanExpected, 3) + " (p = " + Chance(r.MeanPValue()) + ").");

  text += "\nWaits between a number's drawings\n";
  if (!r.gapTest) return text + "No number was drawn twice: there is nothing to test.\n";
  text += "\n" + TextTable(SerialTable(r.gaps, "", Layout::kText)) + "\n";
  text += Wrapped("Of " + Grouped(r.waits) +
                  " waits, in drawings (1: drawn again in the very next drawing); expected: the waits seen "
                  "shared as chance makes them, a wait of g drawings in proportion to (T - g) x 0.88 to the "
                  "power g - 1 in a run of T drawings (only waits that end inside the history are seen). The "
                  "current wait of each number is its overdue age (drawstat-report overdue).");
  text +=
      "\nIs it chance?\n" + Wrapped("Waits against chance: " +
                                    TestText(r.gapTest, r.simulated ? std::optional(r.simulated->gaps) : std::nullopt) +
                                    " The longest wait was " + std::to_string(r.longestGap) + " drawings (number " +
                                    std::to_string(r.longestNumber) + ", from " + r.longestFrom + " to " + r.longestTo +
                                    "); among " + Grouped(r.waits) + " waits one at least this long comes up in " +
                                    Percent(r.longestChance) + " of fair histories" +
                                    (r.simulated ? " of this shape (" + Grouped(r.simulated->longest.histories) +
                                                       ", seed " + std::to_string(r.simulated->longest.seed) + ")."
                                                 : "."));
  return text;
}

}  // namespace drawstat::report
