#include "report/figures/monte_carlo.h"

namespace drawstat::report {

MonteCarlo FromFound(int64_t found, int64_t histories, uint64_t seed) {
  MonteCarlo mc;
  mc.seed = seed;
  mc.histories = histories;
  if (histories <= 0) return mc;
  const double n = double(histories);
  mc.pValue = (double(found) + 1) / (n + 1);
  mc.standardError = std::sqrt(mc.pValue * (1 - mc.pValue) / n);
  return mc;
}

bool PreciseEnough(const MonteCarlo& figure, const Stopping& stopping) {
  if (stopping.error > 0) return figure.standardError <= stopping.error;
  const double unit = std::pow(10.0, std::floor(std::log10(figure.pValue)) - 1);
  return figure.standardError <= unit / 2;
}

}  // namespace drawstat::report
