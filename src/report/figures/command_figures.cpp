#include "report/figures/command_figures.h"

#include <algorithm>

namespace drawstat::report {

CountsReport ComputeCounts(History& history, const Chosen& chosen, const Simulations& simulations) {
  CountsReport counts = CountSelection(history.Checked(), chosen, simulations);
  counts.power = PowerOf(counts);
  const double fair = FairChance(counts.perDrawing);
  if (counts.chiSquare) {
    counts.mostShare = ShareOf(counts.most[0], counts.counts[size_t(counts.most[0] - 1)], counts.drawings, fair);
    counts.leastShare = ShareOf(counts.least[0], counts.counts[size_t(counts.least[0] - 1)], counts.drawings, fair);
  }
  // Its place among the others needs their p-values only, not the family's fair histories.
  const FamilyScan scan = ScanFamily(history.Checked(), {.pValue = simulations.pValue, .family = 0});
  if (const FamilyMember* member = MemberOf(scan, chosen.code)) {
    FamilyPlace place{scan.members.size(), scan.belowExpected, {}, member->holm, member->bh};
    std::copy_if(member->codes.begin(), member->codes.end(), std::back_inserter(place.sameDrawings),
                 [&](int c) { return c != chosen.code; });
    counts.family = std::move(place);
  }
  return counts;
}

OverdueReport ComputeOverdue(History& history) { return OverdueAges(history.Drawings()); }

std::optional<MatchesReport> ComputeMatches(History& history, std::string_view numbers) {
  return MatchTestNumber(numbers, history.Drawings());
}

CompareReport ComputeCompare(History& history, Groups groups, Kinds kinds, const Simulations& simulations) {
  CompareReport r = CompareGroups(history.Checked(), groups, kinds, simulations);
  std::vector<double> p;
  bool allChiSquare = true;
  for (Groups g : {Groups::kMachines, Groups::kBallSets})
    for (Kinds k : {Kinds::kWinning, Kinds::kTest, Kinds::kAll}) {
      const bool self = g == groups && k == kinds;
      const CompareReport other =
          self ? CompareReport{} : CompareGroups(*history.Checked().wholeDrawings, g, k, simulations);
      const CompareReport& variant = self ? r : other;
      const std::optional<double> value = variant.PValue();
      if (!value) continue;  // nothing to compare: no member of the family
      allChiSquare = allChiSquare && !variant.monteCarlo;
      if (self) r.self = r.variants.size();
      r.variants.push_back({g, k, *value});
      p.push_back(*value);
    }
  if (!r.PValue()) return r;
  r.family = FamilyOf(p, kLevel);
  if (allChiSquare && p.size() > 1)
    r.familyAnyBelow = CompareFamilyChance(*history.Checked().wholeDrawings, simulations);
  return r;
}

FamilyScan ComputeScan(History& history, const Simulations& simulations) {
  FamilyScan scan = ScanFamily(history.Checked(), simulations);
  scan.notes = history.Checked().notes;
  for (FamilyMember& m : scan.members)
    m.power = SmallestFoundBias(m.counts.drawings, m.counts.perDrawing, kPower, kLevel);
  return scan;
}

SerialReport ComputeSerial(History& history, const Simulations& simulations) {
  SerialReport serial = SerialTests(history.Drawings(), simulations);
  if (serial.sharedTest && serial.gapTest) {
    const double p[] = {serial.SharedPValue(), serial.MeanPValue(), serial.GapPValue(), serial.longestChance};
    serial.family = FamilyOf(p, kLevel);
  }
  if (serial.leftOut > 0)
    serial.notes.push_back({.kind = NoteKind::kNotSixNumbers, .count = serial.leftOut, .concerns = kAboutWinning});
  return serial;
}

}  // namespace drawstat::report
