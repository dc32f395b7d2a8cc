// Key scripts come from the command line: any bytes must give keys or a message.
#include "front/common/key_script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  front::ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
