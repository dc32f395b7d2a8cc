#include "report/writers/text_writer.h"

#include <algorithm>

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

// How often chance alone gives a result at least this far out, in words;
// a simulated one to the places its standard error allows.
std::string InFairHistories(double p, const std::optional<MonteCarlo>& simulated = std::nullopt) {
  if (simulated) return (p >= 0.01 ? "in " : "in only ") + Percent(p, simulated->standardError) + " of fair histories";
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

std::string DegreesOfFreedom(int df) { return Plural(df, "degree of freedom", "degrees of freedom"); }

std::string ChiSquareText(const ChiSquare& c) {
  std::string text = Fixed(c.statistic, 2);
  if (c.factor != 1) text += ", corrected x 49/" + Fixed(49 / c.factor, 0) + " = " + Fixed(c.corrected, 2);
  return text + ", " + DegreesOfFreedom(c.df) + ", " + PIs(c.pValue);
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
      "show that the drawings are fair. A ticket holding a number so favoured would match all six numbers once in " +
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
      "; among so many, chance alone puts the p-values of about " + Fixed(f.belowExpected, 1) + " below " +
      Fixed(kLevel, 2) + ". Allowing for all of them, its p-value becomes " + Chance(f.holm) +
      " by Holm's method and " + Chance(f.bh) + " by Benjamini and Hochberg's (drawstat-report scan tests them all).");
}

// A simulated share with its standard error: "24.9 % (s.e. 0.43 points)".
std::string WithError(const MonteCarlo& mc) { return Percent(mc.pValue, mc.standardError); }

std::string TestText(const std::optional<ChiSquare>& c, const std::optional<MonteCarlo>& simulated = std::nullopt) {
  const double p = simulated ? simulated->pValue : c->pValue;
  return "chi-square " + Fixed(c->statistic, 2) + ", " + DegreesOfFreedom(c->df) + ", " + PIs(p) +
         (simulated ? " from " + Grouped(simulated->histories) + " fair histories of this shape (seed " +
                          std::to_string(simulated->seed) + ")"
                    : "") +
         ": results at least this far from chance come up " + InFairHistories(p, simulated) + ".";
}

// A share as a percentage; 0 % and 100 % only where it is exactly so.
std::string ShareText(double share) {
  if (share <= 0) return "0 %";
  if (share >= 1) return "100 %";
  return Percent(share);
}

// "number 50 is in 22 of 124 drawings, 18 % (95 % confidence interval 11 % to 26 %)"
std::string ShareWords(const ShareOfDrawings& s, const char* what) {
  return "number " + std::to_string(s.number) + what + " is in " + Grouped(s.count) + " of " +
         Plural(s.drawings, "drawing", "drawings") + ", " + ShareText(s.share) + " (95 % confidence interval " +
         ShareText(s.low) + " to " + ShareText(s.high) + ")";
}

// The list of a chart with the numbers tied with its last.
std::string ListWithTies(const std::vector<int>& list, const std::vector<int>& tied, int64_t lastCount) {
  if (list.empty()) return "none";
  std::string text = Spaced(list);
  if (!tied.empty())
    text += ", and as often as " + std::to_string(list.back()) + " (" + Plural(lastCount, "time", "times") +
            "): " + Spaced(tied);
  return text;
}

// What no figure of the past changes.
constexpr const char* kNextDrawing =
    "Past counts and absences do not change the next drawing's chances: in every drawing each number has the same "
    "chance, 6 in 50, and every ticket the same, 1 in 15,890,700.";

// Where the groups come from a file that calls itself simulated.
bool Simulated(const std::vector<Note>& notes) {
  return std::any_of(notes.begin(), notes.end(), [](const Note& n) { return n.kind == NoteKind::kSimulatedPretests; });
}

std::string VariantName(Groups groups, Kinds kinds) {
  return std::string(groups == Groups::kMachines ? "machines" : "ball sets") + ", " + std::string(KindsName(kinds)) +
         " drawings";
}

// How often chance alone puts some of the ways to compare below the level:
// simulated, or the bound that holds whatever their dependence.
std::string CompareFamilyWords(const CompareReport& r) {
  const std::string level = Fixed(kLevel, 2);
  if (const auto& mc = r.familyAnyBelow)
    return "The ways share drawings, so their p-values rise and fall together: of " + Grouped(mc->histories) +
           " fair histories of the same shape (as many drawings for each machine, ball set and kind, seed " +
           std::to_string(mc->seed) + "), " + Percent(mc->pValue, mc->standardError) + " put some of them below " +
           level + ".";
  return "Chance alone puts some of them below " + level + " in at most " + ShareText(r.family->anyBelowAtMost) +
         " of fair histories (" + std::to_string(r.family->pValues.size()) + " x " + level +
         ", whatever their dependence): some way has a simulated p-value, which each fair history would have to "
         "simulate again.";
}

}  // namespace

// ------------------------------------------------------------ selections

std::string TextOf(const SelectionList& list) {
  return Wrapped("In short: the " + std::to_string(list.selections.size()) +
                 " codes of the analysis menus, and the drawings that each counts.") +
         "\n" + TextTable(SelectionsTable(list, Layout::kText));
}

// ------------------------------------------------------------ counts

namespace {
std::string CountsInShort(const CountsReport& r) {
  const std::string head = "In short: selection " + std::to_string(r.code);
  if (r.untested == Untested::kOneDrawing) return head + " counts one drawing, which no test can judge.";
  if (!r.PValue()) return head + " counts no drawing.";
  const double p = *r.PValue();
  return head +
         (p < kLevel ? "'s counts are more uneven than fair drawings usually make them ("
                     : "'s counts are as even as fair drawings often make them (") +
         PIs(p) +
         (p < kLevel && r.family
              ? "; among the " + std::to_string(r.family->selections) + " selections chance alone gives about " +
                    Fixed(r.family->belowExpected, 1) + " such)"
              : ")") +
         ", and no count changes the next drawing.";
}
}  // namespace

std::string TextOf(const CountsReport& r) {
  const SelectionRow& row = Selections()[size_t(r.code - 1)].row;
  std::string text = Wrapped(CountsInShort(r)) + "\n";
  text += "Selection " + std::to_string(r.code) + ": " + (r.caption.empty() ? std::string(kNoMenu) : r.caption) + "\n";
  text += Wrapped("Counted: " + DescribeRow(row) + "; " + Plural(r.total, "number", "numbers") + " from " +
                  Plural(r.drawings, "drawing", "drawings") + ", " +
                  (r.perDrawing == 1 ? std::string("the first ball of each")
                                     : std::to_string(r.perDrawing) + " different numbers of 50 from each") +
                  ".");
  text += "\n" + TextTable(CountsTable(r, Layout::kText)) + "\n";
  text += Wrapped(
      "count: the times the number was drawn here; expected: what chance expects of every number; low, high: the "
      "band that holds each count in at least 95 % of fair histories; outside: where a count is out of the band.");
  const auto countOf = [&](int n) { return r.counts[size_t(n - 1)]; };
  // Aligned one above the other, wrapped only where ties make a list long,
  // the lines that follow under the list.
  const auto line = [](const std::string& l) {
    if (l.size() <= 78) return l + "\n";
    const std::string indent(13, ' '), whole = Wrapped(l);
    const size_t first = whole.find('\n') + 1;
    std::string rest = Wrapped(l.substr(std::min(l.size(), first)), 78 - indent.size());
    for (size_t at = 0; at < rest.size(); at = rest.find('\n', at) + 1) rest.insert(at, indent);
    return whole.substr(0, first) + rest;
  };
  text += line("Most often:  " +
               ListWithTies(r.mostOften, r.mostTied, r.mostOften.empty() ? 0 : countOf(r.mostOften.back())));
  text += line("Least often: " + ListWithTies(AsVector(r.least), r.leastTied, countOf(r.least.back())));
  if (!r.neverDrawn.empty()) text += Wrapped("Never drawn (the chart shows these as 0): " + Numbers(r.neverDrawn));
  if (r.screen)
    text += Wrapped("The program's chart counts " + Grouped(r.screen->total) +
                    " numbers here, with drawings that the data notes below leave out; its six most often: " +
                    Numbers(AsVector(r.screen->most)) + ".");
  text += Wrapped(kNextDrawing);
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
            std::to_string(mc->seed) + ") give " + PIs(mc->pValue) + ", the p-value given.";
  }
  text += Wrapped(test + " Counts at least this uneven come up " + InFairHistories(*r.PValue(), r.monteCarlo) + ".");
  if (r.family) text += FamilyText(*r.family);
  if (r.mostShare && r.leastShare)
    text += Wrapped("How large? N" + ShareWords(*r.mostShare, ", the most often,").substr(1) + "; " +
                    ShareWords(*r.leastShare, ", the least often,") + "; chance gives every number " +
                    ShareText(r.mostShare->fair) + ".");
  if (r.power) text += PowerText(*r.power, r.drawings, r.perDrawing);
  return text;
}

// ------------------------------------------------------------ overdue ages

std::string TextOf(const OverdueReport& r) {
  const size_t most = size_t(r.mostOverdue - 1);
  const std::string age = r.ages[most] ? Plural(*r.ages[most], "drawing", "drawings") : "every drawing listed";
  std::string text = Wrapped("In short: number " + std::to_string(r.mostOverdue) + " has stayed away longest (" + age +
                             "); among fifty numbers one stays away so long " + InFairHistories(r.anyOfFifty) +
                             ", and it is no more due than any other.") +
                     "\n";
  text += "Overdue numbers: " + Plural(r.drawings, "drawing", "drawings") + ", the newest of " + r.lastUpdate +
          ".\n\n" + TextTable(OverdueTable(r, Layout::kText)) + "\n";
  text += "Age: drawings since the number last came up (never: in none of them).\n";
  text += "Chance: of one number staying away so long, (44/50) to the power of the age.\n";
  text += Wrapped(kNextDrawing);
  text += "\nIs it chance?\n" + Wrapped("Number " + std::to_string(r.mostOverdue) + " has been away longest (chance " +
                                        Chance(r.chances[most]) +
                                        " for one number alone); among fifty numbers one away at least this long "
                                        "comes up " +
                                        InFairHistories(r.anyOfFifty) + ".");
  if (r.mostOverdueShare)
    text += Wrapped("How large? Over all the drawings listed, " + ShareWords(*r.mostOverdueShare, "") +
                    ", where chance gives every number " + ShareText(r.mostOverdueShare->fair) + ".");
  return text + NotesText(r.notes);
}

// ------------------------------------------------------------ test number

std::string TextOf(const MatchesReport& r) {
  const auto& holm = r.family.holm;
  const size_t smallest = size_t(std::min_element(holm.begin(), holm.end()) - holm.begin());
  const bool found = holm[smallest] < kMatchesLevel;
  std::string text =
      Wrapped("In short: past drawings share numbers with " + r.testNumber +
              (found ? " more often than chance predicts for " + Plural(int64_t(smallest), "number", "numbers") +
                           " shared (Holm's " + PIs(holm[smallest]) + ")"
                     : " as often as chance predicts") +
              "; the ticket's chances in the next drawing are those of any other.") +
      "\n";
  text += Wrapped("Test number " + r.testNumber + " against " + Grouped(r.drawings) + " past drawings" +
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
  text += Wrapped(
      "p_at_least: the chance of at least the observed number of such drawings. The seven are one family, one "
      "ticket's: chance alone puts some row of a fair ticket below " +
      Fixed(kMatchesLevel, 2) + " in at most " + ShareText(r.family.anyBelowAtMost) + " of histories (" +
      std::to_string(r.family.pValues.size()) + " x " + Fixed(kMatchesLevel, 2) +
      ", whatever their dependence); holm: each allowing for all seven (Holm's method).");
  text += Wrapped(kNextDrawing);
  return text + NotesText(r.notes);
}

// ------------------------------------------------------------ comparisons

std::string TextOf(const CompareReport& r) {
  const bool machines = r.groups == Groups::kMachines;
  const char* what = r.kinds == Kinds::kWinning ? "winning drawings"
                     : r.kinds == Kinds::kTest  ? "test drawings"
                                                : "winning and test drawings";
  std::string text;
  if (const auto p = r.PValue())
    text += Wrapped(
        std::string("In short: the ") + (machines ? "machines'" : "ball sets'") + " counts differ " +
        (*p < kLevel ? "more than chance usually makes them differ (" : "as much as chance makes them differ (") +
        PIs(*p) +
        (r.family ? ", or " + Chance(r.family->holm[r.self]) + " allowing for the " +
                        std::to_string(r.family->pValues.size()) + " ways to compare)"
                  : ")") +
        (Simulated(r.notes) ? "; these groups are PRETEST.TXT's, which calls itself simulated." : "."));
  else
    text += "In short: fewer than two groups have counts: there is nothing to compare.\n";
  text += "\n" + Wrapped(std::string(machines ? "Drawing machines" : "Ball sets") + " against each other: " + what +
                         ", balls 1-6.");
  text += "\n" + TextTable(CompareTable(r, Layout::kText)) + "\n";
  text += Wrapped(
      "numbers: the numbers the group drew, six a drawing; chi_square_part: the group's part of the chi-square "
      "statistic (uncorrected).");
  text += NotesText(r.notes) + "\nIs it chance?\n";
  if (!r.chiSquare) return text + "Fewer than two groups have counts: there is nothing to compare.\n";
  std::string test =
      "Chi-square of homogeneity (" + std::to_string(r.labels.size()) + " x 50): " + ChiSquareText(*r.chiSquare) + ".";
  if (const auto& mc = r.monteCarlo) {
    test += " Some group is expected to draw a number only " + Fixed(r.smallestExpected, 2) + " times, below " +
            Fixed(kSmallExpected, 0) + ", which makes chi-square's p-value rough; " + Grouped(mc->histories) +
            " simulated fair histories of as many drawings in each group (seed " + std::to_string(mc->seed) +
            ") give " + PIs(mc->pValue) + ", the p-value given.";
  }
  text += Wrapped(test + " Groups at least this different come up " + InFairHistories(*r.PValue(), r.monteCarlo) + ".");
  if (r.family) {
    std::string others;
    for (size_t v = 0; v < r.variants.size(); ++v)
      if (v != r.self)
        others += (others.empty() ? "" : "; ") + VariantName(r.variants[v].groups, r.variants[v].kinds) + " " +
                  PIs(r.variants[v].pValue);
    text += Wrapped("This is one of the " + std::to_string(r.family->pValues.size()) +
                    " ways to compare (machines or ball sets; winning, test or all drawings), one family: " + others +
                    ". Allowing for all of them, its p-value becomes " + Chance(r.family->holm[r.self]) +
                    " by Holm's method. " + CompareFamilyWords(r));
  }
  if (Simulated(r.notes))
    text += Wrapped(std::string("The ") + (machines ? "machines" : "ball sets") +
                    " are those that PRETEST.TXT gives each drawing, and it calls its pre-tests simulated (data "
                    "notes): this test then describes that generator, not the lottery.");
  if (const auto& d = r.largestDeparture)
    text += Wrapped("How large? The largest departure: on " + std::string(machines ? "machine " : "ball set ") +
                    d->label + ", " + ShareWords(d->share, "") + ", against " + ShareText(d->othersShare) +
                    " elsewhere and " + ShareText(d->share.fair) + " by chance.");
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
  std::string text;
  if (n > 0)
    text += Wrapped("In short: " + std::to_string(scan.below) + " of the " + std::to_string(n) + " selections " +
                    (scan.below == 1 ? "has a p-value" : "have p-values") + " below " + Fixed(kLevel, 2) +
                    ", where chance alone expects " + Fixed(scan.belowExpected, 1) + "; " +
                    Percent(scan.chance.atLeastAsMany.pValue) + " of fair histories have as many.") +
            "\n";
  text += Wrapped("Every selection at once: the 124 codes count " + std::to_string(n) +
                  " different selections (codes that count the same drawings are one, listed "
                  "together), each tested against equal chance as the counts command tests it.");
  if (!scan.untested.empty()) text += Wrapped("Codes with nothing to test, left out: " + Spaced(scan.untested) + ".");
  text += "\n" + TextTable(ScanTable(scan, Layout::kText)) + "\n";
  text += Wrapped(
      "drawings, balls: the drawings a selection counts, and the balls of each (1: the first alone); "
      "chi_square: corrected for the numbers a drawing holds; holm, bh: the p-value allowing for all " +
      std::to_string(n) +
      " selections, by Holm's method (the chance of any false finding at most the value) and by "
      "Benjamini and Hochberg's (the expected share of false findings at most the value); bias_80: "
      "the chance of one number (fair: 0.12 of six balls, 0.02 of the first) that the test finds "
      "80 % of the time at the 5 % level; p_from: simulated where an expected count is below " +
      Fixed(kSmallExpected, 0) + ", else chi-square's; below: a p-value below " + Fixed(kLevel, 2) + ".");
  text += Wrapped(kNextDrawing);
  text += "\nIs it chance?\n";
  if (n == 0) return text + "No selection has anything to test.\n";
  const FamilyChance& c = scan.chance;
  const FamilyMember& smallest = scan.members.front();
  const std::string level = Fixed(kLevel, 2);
  text += Wrapped(std::to_string(scan.below) + " of the " + std::to_string(n) + " selections " +
                  (scan.below == 1 ? "has a p-value" : "have p-values") + " below " + level +
                  ", where chance alone expects " + Fixed(scan.belowExpected, 1) +
                  ". The selections share drawings, so their p-values rise and " + "fall together; of " +
                  Grouped(c.histories) + " fair histories of the same shape (as many " +
                  "drawings for each machine, ball set and kind, seed " + std::to_string(c.seed) + "), " +
                  WithError(c.atLeastAsMany) + " have at least " + std::to_string(scan.below) + " below " + level +
                  ", " + WithError(c.anyBelow) + " have at least one, and " + WithError(c.asSmall) +
                  " have one as small as the smallest here (selection " + std::to_string(smallest.codes.front()) +
                  ", " + PIs(smallest.pValue) + ").");
  text += Wrapped("Allowing for all " + std::to_string(n) + ": " + Plural(scan.holmBelow, "selection", "selections") +
                  " below " + level + " by Holm's method and " + std::to_string(scan.bhBelow) +
                  " by Benjamini and Hochberg's (the smallest adjusted values " + Chance(smallest.holm) + " and " +
                  Chance(scan.smallestBh) + "); Benjamini and Hochberg's finds something in " +
                  WithError(c.anyBhBelow) + " of the fair histories (s.e.: the standard error of each share).");
  return text;
}

// ------------------------------------------------------------ serial tests

std::string TextOf(const SerialReport& r) {
  std::string text;
  if (const auto& f = r.family) {
    const double smallest = *std::min_element(f->holm.begin(), f->holm.end());
    text += Wrapped(std::string("In short: the drawings ") +
                    (smallest < kLevel ? "depend on the ones before more than chance makes them seem to"
                                       : "show no sign of depending on the ones before") +
                    " (allowing for the four tests, the smallest p-value becomes " + Chance(smallest) + ").") +
            "\n";
  } else {
    text += Wrapped(std::string("In short: ") +
                    (!r.sharedTest ? "fewer than two drawings follow one another, so nothing can be tested."
                                   : std::string("too few drawings for the four tests together; the numbers that "
                                                 "consecutive drawings share ") +
                                         (r.SharedPValue() < kLevel ? "depart from chance" : "look like chance") +
                                         " (" + PIs(r.SharedPValue()) + ").")) +
            "\n";
  }
  text +=
      Wrapped("Serial tests: " + Grouped(r.drawings) + (r.drawings == 1 ? " winning drawing" : " winning drawings") +
              (r.lastUpdate.empty() ? "" : ", the newest of " + r.lastUpdate) + ", taken in the order drawn.");
  if (r.leftOut > 0)
    text += Wrapped(Grouped(r.leftOut) + (r.leftOut == 1 ? " drawing does" : " drawings do") +
                    " not hold six different numbers from 1 to 50: left out, with the pairs and waits that "
                    "pass through them.");
  text += "\nNumbers shared by consecutive drawings\n";
  if (!r.sharedTest) return text + "Fewer than two drawings follow one another: there is nothing to test.\n";
  text += "\n" + TextTable(SerialTable(r.sharedClasses, "", Layout::kText)) + "\n";
  text += Wrapped("Of " + Grouped(r.pairs) + (r.pairs == 1 ? " pair" : " pairs") +
                  " of consecutive drawings; expected: as chance shares numbers "
                  "between any two drawings (six of fifty, hypergeometric).");
  text += "\nIs it chance?\n" +
          Wrapped("Shared numbers against chance: " +
                  TestText(r.sharedTest, r.simulated ? std::optional(r.simulated->shared) : std::nullopt) +
                  " On average " + Fixed(r.meanShared, 3) + " numbers shared, where chance expects " +
                  Fixed(r.meanExpected, 3) + " (" + PIs(r.MeanPValue()) + ").");

  text += "\nWaits between a number's drawings\n";
  if (!r.gapTest)
    return text + (r.waits == 0 ? "No number was drawn twice: there is nothing to test.\n"
                                : "So short a history holds waits of one length only: there is nothing to test.\n");
  text += "\n" + TextTable(SerialTable(r.gaps, "", Layout::kText)) + "\n";
  text += Wrapped("Of " + Grouped(r.waits) + (r.waits == 1 ? " wait" : " waits") +
                  ", in drawings (1: drawn again in the very next drawing); expected: the waits seen "
                  "shared as chance makes them, a wait of g drawings in proportion to (T - g) x 0.88 to the "
                  "power g - 1 in a run of T drawings (only waits that end inside the history are seen). The "
                  "current wait of each number is its overdue age (drawstat-report overdue).");
  text += "\nIs it chance?\n" +
          Wrapped("Waits against chance: " +
                  TestText(r.gapTest, r.simulated ? std::optional(r.simulated->gaps) : std::nullopt) +
                  " The longest wait was " + std::to_string(r.longestGap) + " drawings (number " +
                  std::to_string(r.longestNumber) + ", from " + r.longestFrom + " to " + r.longestTo + "); among " +
                  Grouped(r.waits) + " waits one at least this long comes up " +
                  InFairHistories(r.longestChance, r.simulated ? std::optional(r.simulated->longest) : std::nullopt) +
                  (r.simulated ? " of this shape (" + Grouped(r.simulated->longest.histories) + " of them, seed " +
                                     std::to_string(r.simulated->longest.seed) + ")."
                               : "."));
  if (const auto& f = r.family)
    text += Wrapped(
        "These four p-values (shared numbers, their mean, the waits, the longest wait) are one family: "
        "allowing for all four by Holm's method they become " +
        Chance(f->holm[0]) + ", " + Chance(f->holm[1]) + ", " + Chance(f->holm[2]) + " and " + Chance(f->holm[3]) +
        ".");
  return text;
}

}  // namespace drawstat::report
