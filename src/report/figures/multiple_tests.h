#pragma once
// Many p-values at once: each one adjusted for the others, so that the
// smallest of many fair tests is not read as a finding.

#include <span>
#include <vector>

namespace drawstat::report {

// Holm's step-down values, in the order given: a test is rejected at level
// a when its value is at most a, with the chance of any false rejection at
// most a whatever the tests' dependence.
std::vector<double> HolmAdjusted(std::span<const double> p);

// Benjamini and Hochberg's step-up values, in the order given: rejecting
// every test whose value is at most a keeps the expected share of false
// rejections at most a (for independent or positively dependent tests).
std::vector<double> BenjaminiHochbergAdjusted(std::span<const double> p);

}  // namespace drawstat::report
