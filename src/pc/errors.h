#pragma once
// The three ways control leaves the normal path: a failure with its DOS
// error kind, the help key, and the end of the program.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace pc {

// Error kinds, numbered as the BASIC run time of the original numbered them.
enum ErrorKind : int16_t {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kOutOfStringSpace = 14,
  kStringTooLong = 15,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kInternalError = 51,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kTooManyFiles = 67,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
};

// A failure of any step; the error trap turns it into a message.
class Failure : public std::runtime_error {
 public:
  explicit Failure(int16_t kind, const std::string& what = {})
      : std::runtime_error(what.empty() ? "error " + std::to_string(kind) : what), kind_(kind) {}
  int16_t kind() const { return kind_; }

 private:
  int16_t kind_;
};

// The help key fired: whatever runs is abandoned back to the main menu loop.
// Not derived from std::exception so that no ordinary handler swallows it.
struct HelpKeyPressed {};

// The program is over; main restores the display and exits with `status`.
struct ProgramEnd {
  static constexpr int kFailed = 1;      // the status after the error trap's message
  static constexpr int kKeysRanOut = 3;  // the status of a run whose keys came to an end
  explicit ProgramEnd(int status_ = 0, int signal_ = 0, std::string message_ = {})
      : status(status_), signal(signal_), message(std::move(message_)) {}
  int status = 0;
  int signal = 0;  // when ended by a signal: re-raised after the display is restored
  // For a refusal or a fatal error: one plain line for standard error, said
  // once the display is restored (what happened and what to do).
  std::string message;
};

}  // namespace pc
