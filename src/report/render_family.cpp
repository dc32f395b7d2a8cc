/*
 * Turns a finished scan of the selections into one output string, and adds the place of a single
 * selection in that scan to counts already rendered. RenderScan settles JSON first, then builds
 * one table that serves both CSV and text; only the text goes on to weigh the results against
 * chance. WithFamilyNote looks up the member that holds a code and returns its input, extended, in
 * the format it came in. Nothing is tested here: the p-values and their Holm and
 * Benjamini-Hochberg forms are read from the scan, and only the smallest bias a test would find is
 * worked out while rendering.
 */
#include "report/render_family.h"

#include <algorithm>

#include "report/json_text.h"
#include "report/render_power.h"
#include "report/table.h"

namespace drawstat::report {

namespace {

// Gives the part of the JSON that concerns the family as a whole; RenderScan adds the members and
// the untested codes to the object it returns. The counts under "fair_histories" mean something
// only beside "histories", the number they are out of, and "seed" records which run of histories
// they came from.
Json FamilyJson(const FamilyScan& scan) {
  const FamilyChance& c = scan.chance;
  return Json{{"selections", scan.members.size()},
              {"level", kLevel},
              {"below", scan.below},
              {"below_expected", scan.belowExpected},
              {"fair_histories", Json{{"histories", c.histories},
                                      {"seed", c.seed},
                                      {"any_below", c.anyBelow},
                                      {"at_least_as_many_below", c.atLeastAsMany},
                                      {"smallest_as_small", c.asSmall},
                                      {"any_bh_below", c.anyBhBelow}}}};
}

// The chance of one number that the test finds 80 % of the time.
std::string BiasCell(const CountsReport& r) {
  // The same call, with the same power and level, fills "power" in the JSON, so both outputs rest
  // on one calculation. The cell shows only the chance above the fair one; an empty result, where
  // no bias is large enough to be found, reads "none".
  const auto bias = SmallestFoundBias(r.drawings, r.perDrawing, kPower, kLevel);
  return bias ? Chance(bias->above) : "none";
}

}  // namespace

// JSON and CSV return early, so every other format, kSvg included, ends as text. The members are
// written in the order the scan holds them, and the text relies on that order being by rising
// p-value.
std::string RenderScan(const FamilyScan& scan, Format format) {
  if (format == Format::kJson) {
    Json members = Json::array();
    for (const FamilyMember& m : scan.members) {
      const CountsReport& r = m.counts;
      // Codes count from 1 and Selections() from 0, so code 1 reads entry 0; a code of 0 would
      // index far outside the list. The caption and box describe the selection that r.code names,
      // while "codes" lists each code that shares its drawings. An empty caption becomes null
      // rather than an empty string.
      members.push_back(Json{{"codes", m.codes},
                             {"caption", r.caption.empty() ? Json(nullptr) : Json(r.caption)},
                             {"box", DescribeRow(Selections()[size_t(r.code - 1)].row)},
                             {"drawings", r.drawings},
                             {"numbers_per_drawing", r.perDrawing},
                             {"chi_square", r.chiSquare ? r.chiSquare->corrected : 0.0},
                             {"df", r.chiSquare ? r.chiSquare->df : 0},
                             {"p_value", m.pValue},
                             {"holm", m.holm},
                             {"bh", m.bh},
                             {"power", PowerJson(SmallestFoundBias(r.drawings, r.perDrawing, kPower, kLevel))}});
    }
    Json json = FamilyJson(scan);
    json["members"] = members;
    json["untested"] = scan.untested;
    return JsonText(json);
  }
  // The cells of each row below are matched to these columns by position alone, so a column added
  // or moved here needs the same change there.
  Table t{{{"rank"},
           {"codes", false},
           {"drawings"},
           {"balls"},
           {"chi_square"},
           {"p_value"},
           {"holm"},
           {"bh"},
           {"bias_80"},
           {"below", false}},
          {}};
  for (size_t i = 0; i < scan.members.size(); ++i) {
    const FamilyMember& m = scan.members[i];
    // The rank is just the position in the scan plus one. The mark in the last column uses the
    // plain p-value, not the Holm or Benjamini-Hochberg one, and a p-value equal to kLevel is not
    // marked.
    t.rows.push_back({std::to_string(i + 1), Spaced(m.codes), std::to_string(m.counts.drawings),
                      std::to_string(m.counts.perDrawing), Fixed(m.counts.chiSquare->corrected, 2), Chance(m.pValue),
                      Chance(m.holm), Chance(m.bh), BiasCell(m.counts), m.pValue < kLevel ? "yes" : ""});
  }
  if (format == Format::kCsv) return CsvTable(t);

  const size_t n = scan.members.size();
  // The 124 is written into the words, while n comes from the scan. The two differ because codes
  // that count the same drawings form one member and codes with nothing to test are left out.
  std::string text = Wrapped("Every selection at once: the 124 codes count " + std::to_string(n) +
                             " different selections (codes that count the same drawings are one, listed "
                             "together), each tested against equal chance as the counts command tests it.");
  if (!scan.untested.empty()) text += Wrapped("Codes with nothing to test, left out: " + Spaced(scan.untested) + ".");
  text += "\n" + TextTable(t) + "\n";
  // The fair chances 0.12 (6/50) and 0.02 (1/50), the 80 % and the 5 % are fixed words here, as is
  // the column name bias_80. A change to kPower or kLevel would alter the figures but not this
  // explanation.
  text += Wrapped("chi_square: corrected for the numbers a drawing holds; holm, bh: the p-value allowing for all " +
                  std::to_string(n) +
                  " selections, by Holm's method (the chance of any false finding at most the value) and by "
                  "Benjamini and Hochberg's (the expected share of false findings at most the value); bias_80: "
                  "the chance of one number (fair: 0.12 of six balls, 0.02 of the first) that the test finds "
                  "80 % of the time at the 5 % level.");
  text += "\nIs it chance?\n";
  // Must come before the lines below: front() and the dereferenced min_element both need at least
  // one member.
  if (n == 0) return text + "No selection has anything to test.\n";
  const FamilyChance& c = scan.chance;
  // The first member stands for the smallest p-value, which holds only while the scan is sorted by
  // it.
  const FamilyMember& smallest = scan.members.front();
  const std::string level = Fixed(kLevel, 2);
  text += Wrapped(std::to_string(scan.below) + " of the " + std::to_string(n) + " selections " +
                  (scan.below == 1 ? "is" : "are") + " below " + level + ", where chance alone expects " +
                  Fixed(scan.belowExpected, 1) + ". The selections share drawings, so their p-values rise and " +
                  "fall together; of " + Grouped(c.histories) + " fair histories of the same shape (as many " +
                  "drawings for each machine, ball set and kind, seed " + std::to_string(c.seed) + "), " +
                  Percent(c.atLeastAsMany) + " have at least " + std::to_string(scan.below) + " below " + level + ", " +
                  Percent(c.anyBelow) + " have at least one, and " + Percent(c.asSmall) +
                  " have one as small as the smallest here (selection " + std::to_string(smallest.codes.front()) +
                  ", p = " + Chance(smallest.pValue) + ").");
  // Counted with a strict comparison, like the mark in the table, so an adjusted value of exactly
  // kLevel is not below it.
  const auto holmBelow =
      std::count_if(scan.members.begin(), scan.members.end(), [](const FamilyMember& m) { return m.holm < kLevel; });
  const auto bhBelow =
      std::count_if(scan.members.begin(), scan.members.end(), [](const FamilyMember& m) { return m.bh < kLevel; });
  // Searched for among all members, so it does not depend on the order of the scan. Holm's
  // smallest value is instead read from the first member: that method never gives a larger p-value
  // a smaller adjusted one.
  const double smallestBh =
      std::min_element(scan.members.begin(), scan.members.end(), [](const FamilyMember& a, const FamilyMember& b) {
        return a.bh < b.bh;
      })->bh;
  text +=
      Wrapped("Allowing for all " + std::to_string(n) + ": " + std::to_string(holmBelow) + " by Holm's method and " +
              std::to_string(bhBelow) + " by Benjamini and Hochberg's are below " + Fixed(kLevel, 2) +
              " (the smallest values " + Chance(smallest.holm) + " and " + Chance(smallestBh) +
              "); Benjamini and Hochberg's finds something in " + Percent(c.anyBhBelow) + " of the fair histories.");
  return text;
}

// The counts come back untouched when the code belongs to no member of the scan, for instance
// because it had nothing to test, and when the format is CSV or SVG, which have no place for a
// note.
std::string WithFamilyNote(std::string counts, const FamilyScan& scan, int code, Format format) {
  const FamilyMember* member = MemberOf(scan, code);
  if (!member || (format != Format::kText && format != Format::kJson)) return counts;
  std::vector<int> others;
  // Leaves out the code asked about, so that the note names only its doubles. With codes 3 and 17
  // in one member, asking for 3 leaves 17 and the text says "code 17 counts the same drawings"; a
  // member with a single code leaves an empty list, an empty array in JSON and no bracket in the
  // text.
  std::copy_if(member->codes.begin(), member->codes.end(), std::back_inserter(others),
               [code](int c) { return c != code; });
  if (format == Format::kJson) {
    // The counts must be a complete JSON document here, since parse throws on anything else.
    // Parsing and writing it again puts "family" inside the object instead of after it.
    Json json = Json::parse(counts);
    json["family"] = Json{{"selections", scan.members.size()},
                          {"below_expected", scan.belowExpected},
                          {"same_drawings", others},
                          {"holm", member->holm},
                          {"bh", member->bh}};
    return JsonText(json);
  }
  const size_t n = scan.members.size();
  return counts + Wrapped("This is one of the " + std::to_string(n) + " different selections that the 124 codes count" +
                          (others.empty()       ? ""
                           : others.size() == 1 ? " (code " + Spaced(others) + " counts the same drawings)"
                                                : " (codes " + Spaced(others) + " count the same drawings)") +
                          "; among so many, chance alone puts about " + Fixed(scan.belowExpected, 1) + " below " +
                          Fixed(kLevel, 2) + ". Allowing for all of them, its p-value becomes " + Chance(member->holm) +
                          " by Holm's method and " + Chance(member->bh) +
                          " by Benjamini and Hochberg's (drawstat-report scan tests them all).");
}

}  // namespace drawstat::report
