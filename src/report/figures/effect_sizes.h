#pragma once
// How large a departure is, beside whether chance explains it: one number's
// share of the drawings with its 95 % confidence interval, against the
// share chance gives it.

#include <cstdint>
#include <optional>
#include <string>

namespace drawstat::report {

struct ShareOfDrawings {
  int number = 0;
  int64_t count = 0;         // drawings that hold it
  int64_t drawings = 0;      // of so many
  double share = 0;          // count / drawings
  double low = 0, high = 1;  // its 95 % confidence interval (Clopper and Pearson's, exact)
  double fair = 0;           // the share that chance gives every number
};

// Nothing without drawings.
std::optional<ShareOfDrawings> ShareOf(int number, int64_t count, int64_t drawings, double fair);

}  // namespace drawstat::report
