#include "report/figures/test_family.h"

#include <algorithm>

#include "report/figures/multiple_tests.h"

namespace drawstat::report {

TestFamily FamilyOf(std::span<const double> pValues, double level) {
  TestFamily f;
  f.pValues.assign(pValues.begin(), pValues.end());
  f.holm = HolmAdjusted(pValues);
  f.bh = BenjaminiHochbergAdjusted(pValues);
  f.below = int(std::count_if(pValues.begin(), pValues.end(), [&](double p) { return p < level; }));
  f.belowExpected = level * double(pValues.size());
  f.anyBelowAtMost = std::min(1.0, f.belowExpected);
  return f;
}

}  // namespace drawstat::report
