#include "report/writers/json_writer.h"

#include "report/writers/words.h"

namespace drawstat::report {

namespace {

template <size_t N>
std::vector<int> AsVector(const std::array<int, N>& a) {
  return std::vector<int>(a.begin(), a.end());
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

}  // namespace

Json JsonOf(const SelectionList& list) {
  Json all = Json::array();
  for (const Selection& s : list.selections) {
    all.push_back(Json{{"code", s.code},
                       {"captions", s.captions},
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
            {"outside", r.outside},
            {"outside_by_chance", r.outsideExpected},
            {"chi_square", ChiSquareJson(r.chiSquare)},
            {"monte_carlo", MonteCarloJson(r.monteCarlo)},
            {"p_value", r.PValue() ? Json(*r.PValue()) : Json(nullptr)},
            {"p_value_from", PValueFrom(r)},
            {"no_test", r.untested == Untested::kOneDrawing ? Json(UntestedWords(r)) : Json(nullptr)},
            {"notes", NotesJson(r.notes)},
            {"screen", r.screen ? Json{{"counts", r.screen->counts},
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
  return json;
}

Json JsonOf(const OverdueReport& r) {
  Json ages = Json::array();
  for (const auto& age : r.ages) ages.push_back(age ? Json(*age) : Json(nullptr));
  return Json{{"drawings", r.drawings}, {"last_update", r.lastUpdate}, {"ages", ages}, {"p_values", r.chances}};
}

Json JsonOf(const MatchesReport& r) {
  return Json{{"test_number", r.testNumber},
              {"compared_as", "numbers"},
              {"drawings", r.drawings},
              {"observed", r.observed},
              {"expected", r.expected},
              {"p_at_least", r.atLeastChance},
              {"won_on", r.wonDate.empty() ? Json(nullptr) : Json(r.wonDate)},
              {"own_drawing", r.ownDrawing.empty() ? Json(nullptr) : Json(r.ownDrawing)},
              {"screen_differs", Json{{"count", r.screenDiffers}, {"examples", r.screenExamples}}},
              {"screen", Json{{"drawings", r.screenDrawings}, {"observed", r.screenObserved}}},
              {"notes", NotesJson(r.notes)}};
}

Json JsonOf(const CompareReport& r) {
  const char* kinds = r.kinds == Kinds::kWinning ? "winning" : r.kinds == Kinds::kTest ? "test" : "all";
  Json json{{"groups", r.groups == Groups::kMachines ? "machines" : "ball-sets"},
            {"kind", kinds},
            {"labels", r.labels},
            {"totals", r.totals},
            {"counts", r.counts},
            {"chi_square_parts", r.contributions},
            {"chi_square", ChiSquareJson(r.chiSquare)},
            {"smallest_expected", r.smallestExpected},
            {"monte_carlo", MonteCarloJson(r.monteCarlo)},
            {"p_value", r.PValue() ? Json(*r.PValue()) : Json(nullptr)},
            {"p_value_from", PValueFrom(r)},
            {"notes", NotesJson(r.notes)}};
  if (r.chiSquare) {
    Json above = Json::array();
    for (const auto& a : r.biasFound) above.push_back(a ? Json(*a) : Json(nullptr));
    json["power"] = Json{{"level", kLevel}, {"power", kPower}, {"fair", r.fair}, {"above", above}};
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
                                    {"any_below", c.anyBelow},
                                    {"at_least_as_many_below", c.atLeastAsMany},
                                    {"smallest_as_small", c.asSmall},
                                    {"any_bh_below", c.anyBhBelow}}}};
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
                           {"holm", m.holm},
                           {"bh", m.bh},
                           {"power", PowerJson(m.power)}});
  }
  json["members"] = members;
  json["untested"] = scan.untested;
  return json;
}

Json JsonOf(const SerialReport& r) {
  return Json{{"drawings", r.drawings},
              {"last_update", r.lastUpdate},
              {"left_out", r.leftOut},
              {"shared", Json{{"pairs", r.pairs},
                              {"observed", r.shared},
                              {"expected", r.sharedExpected},
                              {"classes", ClassesJson(r.sharedClasses)},
                              {"chi_square", TestJson(r.sharedTest)},
                              {"mean", r.meanShared},
                              {"mean_expected", r.meanExpected},
                              {"mean_p_value", r.meanPValue}}},
              {"gaps", Json{{"waits", r.waits},
                            {"classes", ClassesJson(r.gaps)},
                            {"chi_square", TestJson(r.gapTest)},
                            {"longest", r.waits == 0 ? Json(nullptr)
                                                     : Json{{"drawings", r.longestGap},
                                                            {"number", r.longestNumber},
                                                            {"from", r.longestFrom},
                                                            {"to", r.longestTo},
                                                            {"chance", r.longestChance}}}}}};
}

}  // namespace drawstat::report
