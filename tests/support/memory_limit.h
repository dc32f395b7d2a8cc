#pragma once
// Runs of the built programs under a memory limit, with a published list
// that needs far more memory than the limit gives.

#include <string>

namespace testing_support {

// The sanitizers reserve more address space than any such limit allows.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Shell words in front of a command: its address space limited to 64 MiB,
// some three times what the programs need to start.
constexpr const char* kMemoryLimit = "ulimit -v 65536 && ";

// 1.2 million drawings (34 MB): the report keeps several copies of them,
// the program's data load one.
inline std::string HugeList() {
  std::string list = "LOTTO TEXAS\r\n";
  for (int i = 0; i < 1200000; ++i) list += "07/15/00 16-35-30-03-46-44\r\n";
  return list;
}

}  // namespace testing_support
