/*
 * Says how large a bias a chi-square test would find, as a JSON value or a paragraph, and adds it
 * to output that is already rendered. PowerJson and PowerText phrase one result that the caller
 * has worked out. The two WithPowerNote functions work the result out from the report, then append
 * text or parse the JSON, add a "power" key and write it again. Both return their input unchanged
 * for CSV, for SVG and for a report without a chi-square.
 */
#include "report/render_power.h"

#include "report/family_scan.h"
#include "report/json_text.h"
#include "report/table.h"

namespace drawstat::report {

namespace {
// The ways to pick six numbers of fifty: 50 x 49 x 48 x 47 x 46 x 45 / 720 = 15890700. It is the
// fair figure that ticketOdds is set against in the text.
constexpr double kFairOdds = 15890700;

std::string Millions(double drawings) { return Significant(drawings / 1e6, 3) + " million"; }
}  // namespace

// An empty bias becomes null, so a reader can tell "no bias is large enough to be found" from a
// report that has no "power" key at all.
nlohmann::ordered_json PowerJson(const std::optional<SmallestBias>& bias) {
  if (!bias) return nullptr;
  return {{"level", kLevel},
          {"power", kPower},
          {"fair", bias->fair},
          {"above", bias->above},
          {"below", bias->below},
          {"ticket_odds", bias->ticketOdds},
          {"ticket_factor", bias->ticketFactor}};
}

std::string PowerText(const std::optional<SmallestBias>& bias, int64_t drawings, int perDrawing) {
  const std::string head = "How large a bias would it find? ";
  if (!bias)
    return Wrapped(head + "With " + Grouped(drawings) + (drawings == 1 ? " drawing" : " drawings") +
                   ", not even a number drawn every time is found 80 % of the time at the 5 % level.");
  // One ball per drawing means the first ball is tested, and the words say so. The lower chance is
  // named only if it is above 0; the JSON gives it in either case.
  return Wrapped(
      head + "With " + Grouped(drawings) + " drawings, one number drawn " +
      (perDrawing == 1 ? "as the first ball " : "") + "with chance " + Chance(bias->above) + " instead of " +
      Chance(bias->fair) + (bias->below > 0 ? " (or " + Chance(bias->below) + " instead)" : std::string()) +
      " is found 80 % of the time at the 5 % level; smaller biases are mostly missed, so a large p-value does not "
      "show that the drawings are fair. A ticket holding a number so favoured would share all six once in " +
      Millions(bias->ticketOdds) + " drawings instead of once in " + Millions(kFairOdds) + " (" +
      Significant(bias->ticketFactor, 3) + " times as often): still no jackpot a player could count on.");
}

std::string WithPowerNote(std::string counts, const CountsReport& report, Format format) {
  if ((format != Format::kText && format != Format::kJson) || !report.chiSquare) return counts;
  const std::optional<SmallestBias> bias = SmallestFoundBias(report.drawings, report.perDrawing, kPower, kLevel);
  if (format == Format::kText) return counts + PowerText(bias, report.drawings, report.perDrawing);
  Json json = Json::parse(counts);
  json["power"] = PowerJson(bias);
  return JsonText(json);
}

std::string WithPowerNote(std::string comparison, const CompareReport& report, Format format) {
  if ((format != Format::kText && format != Format::kJson) || !report.chiSquare) return comparison;
  std::vector<int64_t> drawings;
  // The totals count numbers, six to a drawing, so 1200 numbers are 200 drawings.
  for (int64_t total : report.totals) drawings.push_back(total / 6);
  std::vector<std::optional<double>> above;
  // Each call gets the drawings of all groups and the index of the one that is biased, because the
  // others are the fair side of the comparison. An empty result is kept, so that above[g] still
  // belongs to group g.
  for (size_t g = 0; g < drawings.size(); ++g) above.push_back(SmallestFoundGroupBias(drawings, g, kPower, kLevel));
  const bool machines = report.groups == Groups::kMachines;
  if (format == Format::kJson) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Groups without a result stay in the list as null to keep the positions; the text below drops
    // them, since it names each group by its label.
    for (const auto& a : above) list.push_back(a ? nlohmann::ordered_json(*a) : nlohmann::ordered_json(nullptr));
    Json json = Json::parse(comparison);
    json["power"] = {{"level", kLevel}, {"power", kPower}, {"fair", FairChance(6)}, {"above", list}};
    return JsonText(json);
  }
  const std::string noun = machines ? "machine " : "ball set ";
  std::vector<std::string> each;
  for (size_t g = 0; g < above.size(); ++g)
    if (above[g]) each.push_back(Chance(*above[g]) + " (" + noun + report.labels[g] + ")");
  std::string list;
  // Joins the parts as a sentence would: three become "a, b and c", two "a and b", and one stands
  // alone.
  for (size_t i = 0; i < each.size(); ++i) list += (i == 0 ? "" : i + 1 == each.size() ? " and " : ", ") + each[i];
  return comparison + Wrapped("How large a bias would it find? One number drawn with chance p instead of 0.12 by one " +
                              noun + "alone, fair elsewhere, is found 80 % of the time at the 5 % level for p of at " +
                              "least " + list + ".");
}

}  // namespace drawstat::report
