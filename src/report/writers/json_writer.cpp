#include "report/writers/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "report/writers/table.h"
#include "report/writers/words.h"

namespace drawstat::report {

namespace {

template <size_t N>
std::vector<int> AsVector(const std::array<int, N>& a) {
  return std::vector<int>(a.begin(), a.end());
}

// Figures by number, keyed "1" to "50" (or "0" to "6" shared numbers).
template <class Figure>
Json ByNumber(size_t from, size_t count, const Figure& figure) {
  Json object = Json::object();
  for (size_t i = 0; i < count; ++i) object[std::to_string(from + i)] = figure(i);
  return object;
}
Json CountsByNumber(const std::array<int64_t, kNumbers>& counts) {
  return ByNumber(1, kNumbers, [&](size_t i) { return counts[i]; });
}

Json ShareJson(const std::optional<ShareOfDrawings>& s) {
  if (!s) return nullptr;
  return Json{{"number", s->number}, {"count", s->count}, {"drawings", s->drawings}, {"share", s->share},
              {"low", s->low},       {"high", s->high},   {"level", 0.95},           {"fair", s->fair}};
}

Json SerialFamilyJson(const std::optional<TestFamily>& f) {
  if (!f) return nullptr;
  Json json = Json::object();
  const char* names[] = {"shared", "mean_shared", "waits", "longest_wait"};
  for (size_t i = 0; i < 4 && i < f->pValues.size(); ++i)
    json[names[i]] = Json{{"p_value", f->pValues[i]}, {"holm", f->holm[i]}};
  return json;
}

Json NotesJson(const std::vector<Note>& notes) {
  Json list = Json::array();
  for (const Note& n : notes)
    list.push_back(
        Json{{"kind", NoteKindName(n.kind)}, {"count", n.count}, {"examples", ExampleTexts(n)}, {"text", NoteText(n)}});
  return list;
}

Json MonteCarloJson(const std::optional<MonteCarlo>& mc) {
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

Json PowerJson(const std::optional<SmallestBias>& bias) {
  if (!bias) return nullptr;
  return {{"level", kLevel},
          {"power", kPower},
          {"fair", bias->fair},
          {"above", bias->above},
          {"below", bias->below},
          {"ticket_odds", bias->ticketOdds},
          {"ticket_factor", bias->ticketFactor}};
}

template <class Figures>
Json PValueFrom(const Figures& r) {
  return r.monteCarlo ? "monte_carlo" : r.chiSquare ? "chi_square" : Json(nullptr);
}

Json ClassesJson(const std::vector<SerialClass>& classes) {
  Json list = Json::array();
  for (const SerialClass& c : classes)
    list.push_back(Json{{"from", c.from},
                        {"to", c.andMore ? Json(nullptr) : Json(c.to)},
                        {"observed", c.observed},
                        {"expected", c.expected}});
  return list;
}

Json TestJson(const std::optional<ChiSquare>& c) {
  if (!c) return nullptr;
  return Json{{"statistic", c->statistic}, {"df", c->df}, {"p_value", c->pValue}};
}

bool AtBound(const Json& json) {
  return json.is_number_float() && json.get<double>() > 0 && IsBound(json.get<double>());
}

// Every float denoised; beside every p-value at the bound, its flag.
void Denoise(Json& json) {
  if (json.is_number_float()) {
    json = Denoised(json.get<double>());
  } else if (json.is_object()) {
    Json flagged = Json::object();
    for (auto& [key, value] : json.items()) {
      Denoise(value);
      const bool bound = AtBound(value);
      flagged[key] = std::move(value);
      if (bound) flagged[key + "_below"] = true;
    }
    json = std::move(flagged);
  } else if (json.is_array()) {
    for (Json& item : json) Denoise(item);
  }
}

// A float as the JSON library lays it out (fixed from 1e-5 to below 1e15,
// else with an exponent of two digits at least; ".0" after a whole number),
// from the shortest digits that read back as it: the library's own digits
// are one too many for some numbers (50.856060606060574 for
// 50.85606060606057).
std::string FloatText(double value) {
  if (!std::isfinite(value)) return "null";
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  const std::string_view written(text, size_t(end - text));
  const size_t e = written.find('e');
  std::string digits;
  for (char c : written.substr(0, e))
    if (c >= '0' && c <= '9') digits += c;
  const int k = int(digits.size());
  const int n = std::stoi(std::string(written.substr(e + 1))) + 1;  // the point after n digits
  std::string out = value < 0 ? "-" : "";
  if (k <= n && n <= 15) return out + digits + std::string(size_t(n - k), '0') + ".0";
  if (0 < n && n <= 15) return out + digits.substr(0, size_t(n)) + "." + digits.substr(size_t(n));
  if (-4 < n && n <= 0) return out + "0." + std::string(size_t(-n), '0') + digits;
  out += digits.substr(0, 1) + (k > 1 ? "." + digits.substr(1) : "");
  const int exponent = n - 1;
  return out + "e" + (exponent < 0 ? "-" : "+") + (std::abs(exponent) < 10 ? "0" : "") +
         std::to_string(std::abs(exponent));
}

// As the library's dump with an indent of two, in ASCII, but for the floats.
void Dump(const Json& json, int indent, std::string& out) {
  const auto nested = [&](char open, char close, const auto& each) {
    if (json.empty()) {
      out += open;
      out += close;
      return;
    }
    out += open;
    bool first = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
      out += first ? "\n" : ",\n";
      first = false;
      out += std::string(size_t(indent + 2), ' ');
      each(it);
    }
    out += "\n" + std::string(size_t(indent), ' ') + close;
  };
  if (json.is_object()) {
    nested('{', '}', [&](const auto& it) {
      out += Json(it.key()).dump(-1, ' ', true, Json::error_handler_t::replace) + ": ";
      Dump(it.value(), indent + 2, out);
    });
  } else if (json.is_array()) {
    nested('[', ']', [&](const auto& it) { Dump(*it, indent + 2, out); });
  } else if (json.is_number_float()) {
    out += FloatText(json.get<double>());
  } else {
    out += json.dump(-1, ' ', true, Json::error_handler_t::replace);
  }
}

}  // namespace

std::string JsonText(Json json) {
  Denoise(json);
  std::string text;
  Dump(json, 0, text);
  return text + "\n";
}

Json JsonOf(const SelectionList& list) {
  Json all = Json::object();
  for (const Selection& s : list.selections) {
    all[std::to_string(s.code)] = (Json{{"captions", s.captions},
                                        {"machines", MachinesOf(s.row)},
                                        {"ball_sets", BallSetsOf(s.row)},
                                        {"kinds", KindsOf(s.row)},
                                        {"balls", BallsOf(s.row)}});
  }
  return Json{{"selections", all}};
}

Json JsonOf(const CountsReport& r) {
  Json json{{"selection", r.code},
            {"caption", r.caption.empty() ? Json(nullptr) : Json(r.caption)},
            {"box", DescribeRow(Selections()[size_t(r.code - 1)].row)},
            {"counts", CountsByNumber(r.counts)},
            {"total", r.total},
            {"numbers_per_drawing", r.perDrawing},
            {"drawings", r.drawings},
            {"most", AsVector(r.most)},
            {"least", AsVector(r.least)},
            {"never_drawn", r.neverDrawn},
            {"most_often", r.mostOften},
            {"most_tied", r.mostTied},
            {"least_tied", r.leastTied},
            {"expected", r.band.expected},
            {"band",
             Json{{"level", 0.95}, {"coverage", 1 - r.band.outsideChance}, {"low", r.band.low}, {"high", r.band.high}}},
            {"below", r.below},
            {"above", r.above},
            {"outside", r.outside},
            {"outside_by_chance", r.outsideExpected},
            {"chi_square", ChiSquareJson(r.chiSquare)},
            {"monte_carlo", MonteCarloJson(r.monteCarlo)},
            {"p_value", r.PValue() ? Json(*r.PValue()) : Json(nullptr)},
            {"p_value_from", PValueFrom(r)},
            {"no_test", r.untested == Untested::kOneDrawing ? Json(UntestedWords(r)) : Json(nullptr)},
            {"notes", NotesJson(r.notes)},
            {"screen", r.screen ? Json{{"counts", CountsByNumber(r.screen->counts)},
                                       {"most", AsVector(r.screen->most)},
                                       {"least", AsVector(r.screen->least)}}
                                : Json(nullptr)}};
  if (const auto& f = r.family)
    json["family"] = Json{{"selections", f->selections},
                          {"below_expected", f->belowExpected},
                          {"same_drawings", f->sameDrawings},
                          {"holm", f->holm},
                          {"bh", f->bh}};
  if (r.power) json["power"] = PowerJson(r.power->bias);
  if (r.mostShare) json["effect"] = Json{{"most", ShareJson(r.mostShare)}, {"least", ShareJson(r.leastShare)}};
  return json;
}

Json JsonOf(const OverdueReport& r) {
  const size_t most = size_t(r.mostOverdue - 1);
  return Json{{"drawings", r.drawings},
              {"last_update", r.lastUpdate},
              {"numbers",
               ByNumber(1, kNumbers,
                        [&](size_t n) {
                          return Json{{"age", r.ages[n] ? Json(*r.ages[n]) : Json(nullptr)}, {"chance", r.chances[n]}};
                        })},
              {"most_overdue", Json{{"number", r.mostOverdue},
                                    {"age", r.ages[most] ? Json(*r.ages[most]) : Json(nullptr)},
                                    {"chance", r.chances[most]},
                                    {"any_of_fifty", r.anyOfFifty},
                                    {"share", ShareJson(r.mostOverdueShare)}}},
              {"notes", NotesJson(r.notes)}};
}

Json JsonOf(const MatchesReport& r) {
  return Json{{"test_number", r.testNumber},
              {"compared_as", "numbers"},
              {"drawings", r.drawings},
              {"shared", ByNumber(0, 7,
                                  [&](size_t k) {
                                    return Json{{"observed", r.observed[k]},
                                                {"expected", r.expected[k]},
                                                {"p_at_least", r.atLeastChance[k]},
                                                {"holm", r.family.holm[k]}};
                                  })},
              {"won_on", r.wonDate.empty() ? Json(nullptr) : Json(r.wonDate)},
              {"own_drawing", r.ownDrawing.empty() ? Json(nullptr) : Json(r.ownDrawing)},
              {"screen_differs", Json{{"count", r.screenDiffers}, {"examples", r.screenExamples}}},
              {"screen", Json{{"drawings", r.screenDrawings},
                              {"observed", ByNumber(0, 7, [&](size_t k) { return r.screenObserved[k]; })}}},
              {"family", Json{{"members", r.family.pValues.size()},
                              {"below", r.family.below},
                              {"below_expected", r.family.belowExpected},
                              {"any_below_at_most", r.family.anyBelowAtMost}}},
              {"notes", NotesJson(r.notes)}};
}

Json JsonOf(const CompareReport& r) {
  Json groups = Json::object();
  for (size_t g = 0; g < r.labels.size(); ++g) {
    Json group{
        {"numbers", r.totals[g]}, {"chi_square_part", r.contributions[g]}, {"counts", CountsByNumber(r.counts[g])}};
    if (g < r.biasFound.size()) group["bias_found"] = r.biasFound[g] ? Json(*r.biasFound[g]) : Json(nullptr);
    groups[r.labels[g]] = std::move(group);
  }
  Json json{{"groups", GroupsName(r.groups)},
            {"kind", KindsName(r.kinds)},
            {"by_group", groups},
            {"chi_square", ChiSquareJson(r.chiSquare)},
            {"smallest_expected", r.smallestExpected},
            {"monte_carlo", MonteCarloJson(r.monteCarlo)},
            {"p_value", r.PValue() ? Json(*r.PValue()) : Json(nullptr)},
            {"p_value_from", PValueFrom(r)},
            {"notes", NotesJson(r.notes)}};
  if (r.chiSquare) json["power"] = Json{{"level", kLevel}, {"power", kPower}, {"fair", r.fair}};
  if (const auto& d = r.largestDeparture) {
    Json departure = ShareJson(d->share);
    departure["group"] = d->label;
    departure["others_share"] = d->othersShare;
    json["largest_departure"] = departure;
  }
  if (const auto& f = r.family) {
    Json variants = Json::array();
    for (size_t v = 0; v < r.variants.size(); ++v)
      variants.push_back(Json{{"groups", GroupsName(r.variants[v].groups)},
                              {"kind", KindsName(r.variants[v].kinds)},
                              {"p_value", r.variants[v].pValue},
                              {"holm", f->holm[v]},
                              {"this", v == r.self}});
    json["family"] = Json{{"variants", variants},
                          {"below", f->below},
                          {"below_expected", f->belowExpected},
                          {"any_below_at_most", f->anyBelowAtMost},
                          {"any_below", MonteCarloJson(r.familyAnyBelow)}};
  }
  return json;
}

Json JsonOf(const FamilyScan& scan) {
  const FamilyChance& c = scan.chance;
  Json json{{"selections", scan.members.size()},
            {"level", kLevel},
            {"below", scan.below},
            {"below_expected", scan.belowExpected},
            {"fair_histories", Json{{"histories", c.histories},
                                    {"seed", c.seed},
                                    {"any_below", MonteCarloJson(c.anyBelow)},
                                    {"at_least_as_many_below", MonteCarloJson(c.atLeastAsMany)},
                                    {"smallest_as_small", MonteCarloJson(c.asSmall)},
                                    {"any_bh_below", MonteCarloJson(c.anyBhBelow)}}}};
  Json members = Json::array();
  for (const FamilyMember& m : scan.members) {
    const CountsReport& r = m.counts;
    members.push_back(Json{{"codes", m.codes},
                           {"caption", r.caption.empty() ? Json(nullptr) : Json(r.caption)},
                           {"box", DescribeRow(Selections()[size_t(r.code - 1)].row)},
                           {"drawings", r.drawings},
                           {"numbers_per_drawing", r.perDrawing},
                           {"chi_square", r.chiSquare ? r.chiSquare->corrected : 0.0},
                           {"df", r.chiSquare ? r.chiSquare->df : 0},
                           {"p_value", m.pValue},
                           {"p_value_from", PValueFrom(r)},
                           {"holm", m.holm},
                           {"bh", m.bh},
                           {"power", PowerJson(m.power)}});
  }
  json["members"] = members;
  json["untested"] = scan.untested;
  json["notes"] = NotesJson(scan.notes);
  return json;
}

Json JsonOf(const SerialReport& r) {
  return Json{
      {"drawings", r.drawings},
      {"last_update", r.lastUpdate},
      {"left_out", r.leftOut},
      {"shared",
       Json{{"pairs", r.pairs},
            {"by_shared", ByNumber(0, 7,
                                   [&](size_t k) {
                                     return Json{{"observed", r.shared[k]}, {"expected", r.sharedExpected[k]}};
                                   })},
            {"classes", ClassesJson(r.sharedClasses)},
            {"chi_square", TestJson(r.sharedTest)},
            {"mean", r.pairs > 0 ? Json(r.meanShared) : Json(nullptr)},
            {"mean_expected", r.meanExpected},
            {"mean_p_value", r.pairs > 0 ? Json(r.meanPValue) : Json(nullptr)},
            {"monte_carlo", r.simulated ? MonteCarloJson(r.simulated->shared) : Json(nullptr)},
            {"mean_monte_carlo", r.simulated ? MonteCarloJson(r.simulated->mean) : Json(nullptr)}}},
      {"gaps", Json{{"waits", r.waits},
                    {"classes", ClassesJson(r.gaps)},
                    {"chi_square", TestJson(r.gapTest)},
                    {"monte_carlo", r.simulated && r.gapTest ? MonteCarloJson(r.simulated->gaps) : Json(nullptr)},
                    {"longest", r.waits == 0 ? Json(nullptr)
                                             : Json{{"drawings", r.longestGap},
                                                    {"number", r.longestNumber},
                                                    {"from", r.longestFrom},
                                                    {"to", r.longestTo},
                                                    {"chance", r.longestChance},
                                                    {"monte_carlo", r.simulated ? MonteCarloJson(r.simulated->longest)
                                                                                : Json(nullptr)}}}}},
      {"family", SerialFamilyJson(r.family)},
      {"notes", NotesJson(r.notes)}};
}

}  // namespace drawstat::report
