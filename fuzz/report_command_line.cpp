// The report's arguments come from the command line: any of them, split at
// NUL bytes, must give a command or a one-line message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "report/app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back().push_back(char(data[i]));
    }
  }
  const auto parsed = drawstat::report::ParseCommandLine(args);
  if (const auto* message = std::get_if<std::string>(&parsed)) {
    if (message->empty() || message->find('\n') != std::string::npos) std::abort();
  }
  return 0;
}
