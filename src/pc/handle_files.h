#pragma once
// The DOS handle functions for files of the current directory: open,
// create, read, move the position, close. Each answers with a DOS error
// code (0 when it went well); a fault of the disk itself is a critical error
// besides, which the caller takes afterwards, as a DOS program's critical
// error handler would have recorded it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "pc/step.h"

namespace pc {

class Files;

namespace dos {
// Error codes as DOS returns them.
inline constexpr int16_t kFileNotFound = 2;
inline constexpr int16_t kPathNotFound = 3;
inline constexpr int16_t kTooManyOpenFiles = 4;
inline constexpr int16_t kAccessDenied = 5;
inline constexpr int16_t kInvalidHandle = 6;
inline constexpr int16_t kNotEnoughMemory = 8;
inline constexpr int16_t kInvalidAccessCode = 12;
// Critical errors, as DOS numbers them for the critical error handler.
inline constexpr int kWriteProtected = 0;
inline constexpr int kDriveNotReady = 2;
inline constexpr int kDataError = 4;
inline constexpr int kReadFault = 11;
inline constexpr int kGeneralFailure = 12;
}  // namespace dos

class HandleFiles {
 public:
  // Handles 0-4 are the standard devices; the rest up to FILES=255.
  static constexpr int kFirstHandle = 5, kHandleLimit = 255;

  HandleFiles(StepHook& steps, const Files& files) : steps_(steps), files_(files) {}
  ~HandleFiles();
  HandleFiles(const HandleFiles&) = delete;
  HandleFiles& operator=(const HandleFiles&) = delete;

  // access: 0 read, 1 write, 2 read and write; other values are refused
  // (invalid access code). Only regular files open.
  int16_t Open(std::string_view name, int access, int& handle);
  // Creates the file empty (or empties it), open for reading and writing.
  int16_t Create(std::string_view name, int& handle);
  // Reads up to n bytes; fewer at the end of the file, without an error.
  int16_t Read(int handle, uint8_t* into, size_t n, size_t& got);
  // method: 0 from the start (offset taken unsigned, as DOS takes it),
  // 1 from the current position, 2 from the end.
  int16_t Seek(int handle, int method, int64_t offset, int64_t& position);
  int16_t Close(int handle);
  // The critical error met by the last call, if any; taking it clears it.
  std::optional<int> TakeCriticalError();
  int openCount() const { return int(open_.size()); }

  // A bad spot on the disk: reads of the named file that reach the byte at
  // `offset` (0-based) fail there with a data error.
  void SetBadSpot(std::string_view name, int64_t offset);

 private:
  struct OpenFile {
    int fd;
    bool canRead;
    std::string path;
  };
  int FreeHandle() const;
  int16_t Adopt(int fd, bool canRead, std::string path, int& handle);

  StepHook& steps_;
  const Files& files_;
  std::map<int, OpenFile> open_;
  std::map<std::string, int64_t> badSpots_;  // by path
  std::optional<int> critical_;
};

}  // namespace pc
