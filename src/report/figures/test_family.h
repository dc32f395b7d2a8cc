#pragma once
// P-values that belong together (one ticket's seven rows, the six ways to
// compare, the four serial tests): each adjusted for the others, so that
// the smallest of a few is not read alone.

#include <span>
#include <vector>

namespace drawstat::report {

struct TestFamily {
  std::vector<double> pValues, holm, bh;  // in the members' order
  int below = 0;                          // members below the level
  double belowExpected = 0;               // of them, by chance alone
  // The chance that some member of fair drawings falls below the level: at
  // most the members times the level, whatever their dependence.
  double anyBelowAtMost = 0;
};
TestFamily FamilyOf(std::span<const double> pValues, double level);

}  // namespace drawstat::report
