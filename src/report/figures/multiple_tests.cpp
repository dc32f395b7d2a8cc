#include "report/figures/multiple_tests.h"

#include <algorithm>
#include <numeric>

#include "report/figures/statistics.h"

namespace drawstat::report {

namespace {
// The indexes of `p` from the smallest value to the largest (ties in the order given).
std::vector<size_t> Ascending(std::span<const double> p) {
  std::vector<size_t> order(p.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&p](size_t a, size_t b) { return p[a] < p[b]; });
  return order;
}
}  // namespace

std::vector<double> HolmAdjusted(std::span<const double> p) {
  const std::vector<size_t> order = Ascending(p);
  const double m = double(p.size());
  std::vector<double> adjusted(p.size());
  double running = 0;  // the values never fall down the order
  for (size_t rank = 0; rank < order.size(); ++rank) {
    // A p-value at the bound stands for one far below it (an underflow), and so does its adjusted value.
    running = std::max(running,
                       IsBound(p[order[rank]]) ? kSmallestPValue : std::min(1.0, (m - double(rank)) * p[order[rank]]));
    adjusted[order[rank]] = running;
  }
  return adjusted;
}

std::vector<double> BenjaminiHochbergAdjusted(std::span<const double> p) {
  const std::vector<size_t> order = Ascending(p);
  const double m = double(p.size());
  std::vector<double> adjusted(p.size());
  double running = 1;  // the values never rise up the order
  for (size_t rank = order.size(); rank-- > 0;) {
    running = std::min(running, IsBound(p[order[rank]]) ? kSmallestPValue : m / double(rank + 1) * p[order[rank]]);
    adjusted[order[rank]] = running;
  }
  return adjusted;
}

}  // namespace drawstat::report
