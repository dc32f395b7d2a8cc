#pragma once
// Files in the current directory, by bare name, with DOS manners: names
// match regardless of case, lines end in CR LF, LF or CR, Ctrl-Z ends a
// file, and a rewritten file replaces the old one only when complete.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pc/step.h"

namespace pc {

class Files;

// How the failure of opening a FIFO, a device or a folder ends its words.
constexpr std::string_view kNotRegularFile =
    " is not a regular file (a FIFO, a device or a folder); put the file itself there";

// What tells a file that has been written: its size and modification time.
struct FileStamp {
  int64_t size = 0, seconds = 0, nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The path a bare name stands for in `directory`: the entry of that name,
// else the one entry whose name differs only in case, else the name as given.
std::filesystem::path ResolveIn(const std::filesystem::path& directory, std::string_view name);

// A file open for sequential reading.
class InputFile {
 public:
  // The longest line or item a reader takes: the longest string the
  // program's BASIC could hold. A longer one is a fault of the file.
  static constexpr size_t kLongestText = 32767;
  // A file's read-ahead is followed by this many more bytes that may be
  // read (zeros or stale bytes), so that a reader may look at the bytes of
  // a view into it in whole blocks. Bytes in memory have none.
  static constexpr size_t kPadding = 64;

  // The bytes of a file that the program made and kept in memory instead of
  // writing it out, read like a file. `bytes` must outlive the reading;
  // `name` is for messages.
  static InputFile OverBytes(std::string_view bytes, std::filesystem::path name);

  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  ~InputFile();

  // True when nothing is left to read, or the next byte is Ctrl-Z.
  bool AtEnd() {
    if (pos_ == len_ && !Refill()) return true;
    return buffer_[pos_] == 26;
  }
  // The next byte without taking it, or -1 at the end.
  int Peek() { return AtEnd() ? -1 : buffer_[pos_]; }
  // Takes the next byte; reading at the end is the input-past-end failure.
  uint8_t Get() {
    if (AtEnd()) FailPastEnd();
    return buffer_[pos_++];
  }
  // The bytes read ahead and not yet taken (at least one unless at the end;
  // a Ctrl-Z among them is for the caller to stop at), and taking n of them.
  std::string_view Buffered() {
    if (pos_ == len_ && !Refill()) return {};
    return std::string_view(reinterpret_cast<const char*>(buffer_) + pos_, len_ - pos_);
  }
  void Skip(size_t n) { pos_ += n; }
  // The next line, without its line end (CR LF, LF or CR); a line longer
  // than kLongestText is the string-too-long failure.
  std::string ReadLine();
  // How many bytes have been taken from the start of the file.
  uint64_t offset() const { return base_ + pos_; }
  // Where a byte is, for messages: "NAME, line N" (the line counted from the
  // start of the file; any line end counts).
  std::string Place(uint64_t at);
  // The failure of `kind` for a fault of the file's text at `at`.
  [[noreturn]] void FailAt(uint64_t at, int16_t kind, const std::string& what);
  void Close();
  bool open() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }
  // `view` lies in the read-ahead of a file, and kPadding bytes after it may be read.
  bool Padded(std::string_view view) const {
    const auto* p = reinterpret_cast<const uint8_t*>(view.data());
    return readAhead_ && p >= readAhead_.get() && p + view.size() <= readAhead_.get() + len_;
  }
  // The file's size or modification time is not what it was when it was
  // opened: another program has written it meanwhile, and what was read may
  // be part old, part new, or cut short. Bytes in memory never change.
  bool ChangedSinceOpened() const;

 private:
  friend class Files;
  InputFile(Files& files, int fd, std::filesystem::path path, FileStamp opened);
  InputFile(std::string_view bytes, std::filesystem::path path);
  bool Refill();
  [[noreturn]] void FailPastEnd();

  Files* files_;  // none for bytes in memory
  int fd_;
  std::filesystem::path path_;
  std::unique_ptr<uint8_t[]> readAhead_;
  const uint8_t* buffer_;  // the read-ahead, or the bytes in memory
  size_t pos_ = 0, len_ = 0;
  uint64_t base_ = 0;  // the offset of buffer_[0] in the file
  bool eof_ = false;
  FileStamp opened_;
};

// A new file that takes the place of another only when it is complete:
// made beside it under a hidden name of its own, with the permission bits
// of the file it replaces (a new name gets those the umask leaves). It is
// locked for as long as it is open, which tells it from a killed run's
// leftover, and the handlers of a way out that unwinds nothing know it from
// the moment it exists. Dropped without Commit, it is removed.
class Replacement {
 public:
  Replacement() = default;
  Replacement(Replacement&& other) noexcept;
  Replacement& operator=(Replacement&& other) noexcept;
  ~Replacement() { Drop(); }

  // Makes the new file for `target`: 0, or the error (an errno value).
  int Make(const std::filesystem::path& target);
  // What went wrong at Commit: err 0 for nothing; else the new file could
  // not be written whole (its close), or could not take the target's place.
  struct Fault {
    int err = 0;
    bool replacing = false;
  };
  // Closes the new file and puts it in the target's place; on a fault it is
  // removed and the target stays as it was.
  Fault Commit();
  void Drop();
  int fd() const { return fd_; }
  bool made() const { return fd_ >= 0; }
  const std::filesystem::path& target() const { return target_; }

 private:
  int fd_ = -1;
  std::filesystem::path temp_, target_;
  int pending_ = -1;  // the new file's slot among the handlers' files to remove, or -1
};

// A file being rewritten: the text goes to a Replacement, which takes the
// file's place when Commit succeeds. Dropped without Commit, the old file
// stays as it was.
class OutputFile {
 public:
  // How many bytes Room gives at the least.
  static constexpr size_t kRoom = 4096;

  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;
  ~OutputFile();

  void Write(std::string_view text);
  void WriteLine(std::string_view text);  // text and CR LF
  // Room for kRoom bytes after the text written so far, to fill in place;
  // Advance(n) then keeps the first n (at most kRoom) of them. For records
  // made by the million.
  char* Room() {
    if (!file_.made()) FailNotOpen();
    return buffer_.get() + used_;
  }
  void Advance(size_t n) {
    used_ += n;
    if (used_ >= kBlockSize) WriteBlock();
  }
  void Commit();
  void Discard();
  bool open() const { return file_.made(); }

 private:
  friend class Files;
  OutputFile(Files& files, Replacement file);
  // The text goes out in whole blocks, so that the file grows by whole
  // pages: a write that starts inside a page costs the kernel much more.
  static constexpr size_t kBlockSize = 1 << 20;
  void WriteBlock();
  void WriteOut(size_t n);
  [[noreturn]] void FailNotOpen();

  Files* files_;
  Replacement file_;
  std::unique_ptr<char[]> buffer_;  // kBlockSize + kRoom bytes; fewer than kBlockSize used between calls
  size_t used_ = 0;
};

// Removes the new files of every Replacement neither committed nor dropped
// (the rewrites still unfinished, the outputs being written). Safe in a
// signal handler: for a way out that unwinds nothing (a second interrupt, a crash).
void RemoveUnfinishedRewrites() noexcept;

class Files {
 public:
  Files(StepHook& steps, std::filesystem::path directory);
  ~Files();

  // Opens a file for reading; a missing file, and anything but a regular
  // file (a FIFO, a device, a folder), is the file-not-found failure.
  InputFile OpenInput(std::string_view name);
  // Starts the rewrite of a file.
  OutputFile Rewrite(std::string_view name);
  // Removes the temporary files that rewrites of `name` left behind when
  // their process was killed; those of a rewrite still running stay.
  void RemoveStaleRewrites(std::string_view name);
  // The path a bare name stands for: the file of that name, else the one
  // file whose name differs only in case, else the name as given.
  std::filesystem::path Resolve(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // Closes every open file (rewrites in progress are discarded).
  void CloseAll();
  int openCount() const { return int(inputs_.size() + outputs_.size()); }
  const std::filesystem::path& directory() const { return directory_; }

 private:
  friend class InputFile;
  friend class OutputFile;
  void CheckName(std::string_view name) const;

  StepHook& steps_;
  std::filesystem::path directory_;
  std::set<InputFile*> inputs_;
  std::set<OutputFile*> outputs_;
};

}  // namespace pc
