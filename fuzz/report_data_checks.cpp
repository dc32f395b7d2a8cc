// The report's checks of outside data: the heading of PRETEST.TXT (the
// input as the file's beginning) and the order of winning lists (the input's
// lines as records). Any bytes must give a notice of at most the heading's
// length without line ends, and runs within the records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "report/figures/data_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto notice = drawstat::report::SimulatedNotice(text)) {
    if (notice->size() > 2048 || notice->find_first_of("\r\n") != std::string::npos) std::abort();
  }
  std::vector<std::string> records(1);
  for (char c : text) {
    if (c == '\n') {
      records.emplace_back();
    } else {
      records.back().push_back(c);
    }
  }
  const auto found = drawstat::report::FindAscendingLists(records);
  for (const auto& [first, last] : found.runs)
    if (first >= last || last >= records.size()) std::abort();
  for (size_t i : found.single)
    if (i >= records.size()) std::abort();
  return 0;
}
