#pragma once
// A WAV file of 16-bit mono samples, written as the samples come into a new
// file that takes the place of the named one at Close (a failure leaves what
// that held). The header is brought up to date after every write, so the
// new file is a whole WAV file at any moment of the run.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "front/common/output_target.h"

namespace front {

class WavFile {
 public:
  // Starts the new file; false with a message when it cannot (also when
  // the name is of no file that can be written without waiting).
  bool Open(const std::string& path, int sampleRate, std::string& error);
  // False once a write has failed; `error()` says why. Samples past the
  // format's 4 GiB are dropped.
  bool Append(const std::vector<int16_t>& samples);
  bool Close();
  const std::string& error() const { return error_; }

 private:
  bool WriteHeader();
  bool Fail();

  OutputTarget target_;
  std::unique_ptr<FILE, int (*)(FILE*)> file_{nullptr, &std::fclose};  // on a descriptor of its own of target_'s
  std::string path_, error_;
  int rate_ = 0;
  uint32_t dataBytes_ = 0;
};

}  // namespace front
