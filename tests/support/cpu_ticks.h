#pragma once
// Test support: the CPU time a process has used, for tests that it idles.

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace testing_support {

// User and system time of a process, in clock ticks.
inline long CpuTicks(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stol(field);
  return ticks;
}

}  // namespace testing_support
