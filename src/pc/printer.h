#pragma once
// LPT1. Lines go to a file or device given by the user, or else to the
// system print spooler. Faults come back as the DOS error kinds of a
// printer that is off (device fault) or out of paper.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

class Printer {
 public:
  explicit Printer(std::optional<std::string> path = std::nullopt) : path_(std::move(path)) {}
  ~Printer();

  static constexpr int kWidth = 80;

  // Each returns 0, or the fault: kDeviceFault or kOutOfPaper.
  int16_t Open();
  int16_t PrintLine(std::string_view line);  // wrapped at 80 characters, each piece ended by CR LF
  int16_t Close();
  bool open() const { return open_; }

 private:
  int16_t Send(std::string_view bytes);

  std::optional<std::string> path_;
  bool open_ = false;
  int fd_ = -1;          // the device or file
  std::string spooled_;  // a job for the spooler, sent at Close
};

}  // namespace pc
