// Bytes from the terminal: typed keys, sequences of any terminal, replies to
// queries, cut into reads at any moments. Whatever comes, the decoder gives
// at most a key a byte, and once the input stops nothing stays held back.
// Input: a byte for the size of the reads, a byte for the pauses between
// them, then the terminal's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "front/terminal/input/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  using Ms = front::KeyDecoder::Time;
  const size_t chunk = 1 + data[0] % 32;
  const uint8_t pauses = data[1];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  // No pause, the escape delay, one between it and the reply pause, one past that.
  constexpr int kPause[4] = {0, 25, 100, 600};
  front::KeyDecoder decoder(Ms(25));
  Ms now(0);
  size_t keys = 0;
  for (size_t at = 0, read = 0; at < bytes.size(); at += chunk, ++read) {
    now += Ms(kPause[(pauses >> (2 * (read % 4))) & 3]);
    keys += decoder.Feed(bytes.substr(at, chunk), now).size();
    if (read % 3 == 2) keys += decoder.Poll(now + Ms(5)).size();
  }
  keys += decoder.Poll(now + Ms(1000)).size();
  if (keys > bytes.size() || decoder.deadline()) std::abort();
  return 0;
}
