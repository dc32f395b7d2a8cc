#pragma once
// LPT1. Lines go to a file or device given by the user, or else to the
// system print spooler (`lp`), one job from Open to Close. Faults come back
// as the DOS error kinds of a printer that is off (device fault) or out of
// paper; a job the spooler cannot take is a device fault, never a printout,
// and so is a device (or a spooler) that takes nothing for kPatience. While
// it waits, what ends the run ends it at once.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// What a device's waits watch besides the device: `fd` becomes readable
// when the run may have to end, and `woken` then ends it (throws) or returns.
struct Interruption {
  int fd = -1;
  std::function<void()> woken;
};

class Printer {
 public:
  static constexpr std::chrono::milliseconds kPatience{5000};
  explicit Printer(std::optional<std::string> path = std::nullopt, Interruption interruption = {},
                   std::chrono::milliseconds patience = kPatience)
      : path_(std::move(path)), interruption_(std::move(interruption)), patience_(patience) {}
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  static constexpr int kWidth = 80;

  // Each returns 0, or the fault: kDeviceFault or kOutOfPaper.
  int16_t Open();
  // Wrapped at 80 characters, each piece ended by CR LF. A printer that is
  // not open is opened first, so that printing goes on once it is back.
  int16_t PrintLine(std::string_view line);
  // Ends the job; for the spooler, its answer to the whole job comes here.
  int16_t Close();
  bool open() const { return open_; }

 private:
  int16_t Send(std::string_view bytes);
  int16_t EndSpoolJob();

  std::optional<std::string> path_;
  Interruption interruption_;
  std::chrono::milliseconds patience_;
  bool open_ = false;
  int fd_ = -1;         // the device or file, or the pipe into the spooler
  pid_t spooler_ = -1;  // the spooler taking the job, started by its first line
};

}  // namespace pc
