#include "report/figures/effect_sizes.h"

#include <algorithm>
#include <boost/math/distributions/beta.hpp>

namespace drawstat::report {

std::optional<ShareOfDrawings> ShareOf(int number, int64_t count, int64_t drawings, double fair) {
  if (drawings <= 0) return std::nullopt;
  count = std::clamp<int64_t>(count, 0, drawings);
  ShareOfDrawings s{number, count, drawings, double(count) / double(drawings), 0, 1, fair};
  const double k = double(count), n = double(drawings);
  if (count > 0) s.low = boost::math::quantile(boost::math::beta_distribution<double>(k, n - k + 1), 0.025);
  if (count < drawings) s.high = boost::math::quantile(boost::math::beta_distribution<double>(k + 1, n - k), 0.975);
  return s;
}

}  // namespace drawstat::report
