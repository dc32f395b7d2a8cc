// The serial tests read the winning records: any records, one a line, must
// give tallies that add up and a report in every format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "report/figures/serial_tests.h"
#include "report/writers/write.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> records(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      records.emplace_back();
    } else {
      records.back().push_back(char(data[i]));
    }
  }
  using namespace drawstat::report;
  const SerialReport r = SerialTests(records);
  int64_t pairs = 0, waits = 0;
  for (int64_t k : r.shared) pairs += k;
  for (const SerialClass& c : r.gaps) waits += c.observed;
  if (pairs != r.pairs || waits != r.waits || r.leftOut > r.drawings) std::abort();
  for (Format format : {Format::kText, Format::kCsv, Format::kJson})
    if (Write(r, format).empty()) std::abort();
  return 0;
}
