// The command line: the input is the arguments, separated by NUL bytes.
// Any arguments must give options (and a key script) or a message.
#include "front/common/options.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "front/common/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"drawstat"};
  std::string arg;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(std::move(arg));
      arg.clear();
    } else {
      arg.push_back(char(data[i]));
    }
  }
  args.push_back(arg);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  auto parsed = front::ParseOptions(int(argv.size()), argv.data());
  if (auto* options = std::get_if<front::Options>(&parsed); options && options->keys) {
    front::ParseKeyScript(*options->keys);
  }
  return 0;
}
