#include "pc/files.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/text.h"
#include "pc/errors.h"

namespace pc {

namespace {
constexpr size_t kBufferSize = 1 << 16;

int16_t KindForOpen(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return kFileNotFound;
    case EMFILE:
    case ENFILE: return kTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS: return kPermissionDenied;
    case ENAMETOOLONG:
    case EINVAL: return kBadFileNameOrNumber;
    default: return kPathFileAccessError;
  }
}

int16_t KindForWrite(int err) { return err == ENOSPC || err == EDQUOT ? kDiskFull : kDeviceIoError; }

// A rewrite's temporary file: "." NAME ".drawstat-" and six characters,
// hidden, and told apart from other programs' temporary files.
constexpr std::string_view kTempMark = ".drawstat-";
std::string TempPattern(const std::string& name) { return "." + name + std::string(kTempMark) + "XXXXXX"; }

bool IsTempOf(std::string_view file, std::string_view name) {
  const size_t length = 1 + name.size() + kTempMark.size() + 6;
  if (file.size() != length || file[0] != '.' || !base::SameIgnoringCase(file.substr(1, name.size()), name) ||
      file.substr(1 + name.size(), kTempMark.size()) != kTempMark)
    return false;
  return std::all_of(file.end() - 6, file.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

FileStamp StampOf(const struct stat& st) {
  return {int64_t(st.st_size), int64_t(st.st_mtim.tv_sec), int64_t(st.st_mtim.tv_nsec)};
}

// The temporary files of rewrites in progress, where a signal handler can
// reach them without taking a lock or allocating.
struct PendingTemp {
  volatile sig_atomic_t used;
  char path[PATH_MAX];
};
PendingTemp pendingTemps[8];

// A slot holding `pattern`, in which mkostemp then makes the name in place,
// so that the handlers know the file from the moment it exists; -1 when
// there are more rewrites at once than slots (only the ordinary clean-up
// covers them then). Until the file is made, the slot names no file, or
// one that mkostemp finds taken and passes over (a chance of one in
// billions, for a moment).
int ReservePending(const std::string& pattern) {
  if (pattern.size() >= PATH_MAX) return -1;
  for (int i = 0; i < int(std::size(pendingTemps)); ++i) {
    PendingTemp& slot = pendingTemps[i];
    if (slot.used) continue;
    std::memcpy(slot.path, pattern.c_str(), pattern.size() + 1);
    std::atomic_signal_fence(std::memory_order_release);
    slot.used = 1;
    return i;
  }
  return -1;
}

void DropPending(int slot) {
  if (slot >= 0) pendingTemps[slot].used = 0;
}
}  // namespace

void RemoveUnfinishedRewrites() noexcept {
  for (PendingTemp& slot : pendingTemps) {
    if (!slot.used) continue;
    std::atomic_signal_fence(std::memory_order_acquire);
    ::unlink(slot.path);
  }
}

// ---------------------------------------------------------------- reading

InputFile::InputFile(Files& files, int fd, std::filesystem::path path, FileStamp opened)
    : files_(&files),
      fd_(fd),
      path_(std::move(path)),
      readAhead_(new uint8_t[kBufferSize + kPadding]()),
      buffer_(readAhead_.get()),
      opened_(opened) {
  files_->inputs_.insert(this);
}

InputFile::InputFile(std::string_view bytes, std::filesystem::path path)
    : files_(nullptr),
      fd_(-1),
      path_(std::move(path)),
      buffer_(reinterpret_cast<const uint8_t*>(bytes.data())),
      len_(bytes.size()),
      eof_(true) {}

InputFile InputFile::OverBytes(std::string_view bytes, std::filesystem::path name) {
  return InputFile(bytes, std::move(name));
}

InputFile::InputFile(InputFile&& other) noexcept
    : files_(other.files_),
      fd_(other.fd_),
      path_(std::move(other.path_)),
      readAhead_(std::move(other.readAhead_)),
      buffer_(other.buffer_),
      pos_(other.pos_),
      len_(other.len_),
      base_(other.base_),
      eof_(other.eof_),
      opened_(other.opened_) {
  other.fd_ = -1;
  other.pos_ = other.len_ = 0;
  other.eof_ = true;
  if (files_) {
    files_->inputs_.erase(&other);
    if (fd_ >= 0) files_->inputs_.insert(this);
  }
}

InputFile::~InputFile() { Close(); }

void InputFile::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  pos_ = len_ = 0;
  eof_ = true;
  if (files_) files_->inputs_.erase(this);
}

bool InputFile::Refill() {
  if (eof_ || fd_ < 0) return false;
  for (;;) {
    ssize_t n = ::read(fd_, readAhead_.get(), kBufferSize);
    if (n > 0) {
      base_ += len_;
      pos_ = 0;
      len_ = size_t(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Failure(kDeviceIoError, "cannot read " + path_.string() + ": " + std::strerror(errno));
    eof_ = true;
    return false;
  }
}

bool InputFile::ChangedSinceOpened() const {
  if (!files_ || fd_ < 0) return false;
  struct stat st {};
  return ::fstat(fd_, &st) != 0 || !(StampOf(st) == opened_);
}

void InputFile::FailPastEnd() {
  const std::string name = path_.filename().string();
  if (offset() == 0) throw Failure(kInputPastEnd, name + " is empty");
  FailAt(offset(), kInputPastEnd, "the file ends where more was expected");
}

std::string InputFile::Place(uint64_t at) {
  // Counted only when a message needs it, so that reading costs nothing
  // for it: the file from its start to `at`, read again beside the reader
  // (bytes in memory are all there).
  uint64_t line = 1;
  bool afterCr = false;
  const auto count = [&](const char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const char c = bytes[i];
      if (c == '\n' ? !afterCr : c == '\r') ++line;  // CR LF is one line end
      afterCr = c == '\r';
    }
  };
  if (!files_) {
    count(reinterpret_cast<const char*>(buffer_), size_t(std::min<uint64_t>(at, len_)));
  } else {
    char chunk[1 << 14];
    for (uint64_t done = 0; fd_ >= 0 && done < at;) {
      const ssize_t n = ::pread(fd_, chunk, size_t(std::min<uint64_t>(sizeof chunk, at - done)), off_t(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      count(chunk, size_t(n));
      done += uint64_t(n);
    }
  }
  return path_.filename().string() + ", line " + std::to_string(line);
}

void InputFile::FailAt(uint64_t at, int16_t kind, const std::string& what) {
  throw Failure(kind, Place(at) + ": " + what);
}

std::string InputFile::ReadLine() {
  if (AtEnd()) FailPastEnd();
  const uint64_t start = offset();
  std::string line;
  while (!AtEnd()) {
    uint8_t c = buffer_[pos_++];
    if (c == '\n') break;
    if (c == '\r') {
      if (Peek() == '\n') ++pos_;
      break;
    }
    if (line.size() == kLongestText) {
      FailAt(start, kStringTooLong, "a line longer than " + std::to_string(kLongestText) + " characters");
    }
    line.push_back(char(c));
  }
  return line;
}

// ---------------------------------------------------------------- replacing

namespace {
// Swaps the new file in for a regular file of the target's name, as
// atomically as a rename, and removes the old one. A rename over a file
// makes ext4 allocate every block still delayed at the rename itself (a
// guard for programs that do not sync), tens of milliseconds for the
// megabytes of a long history; the exchange does not. False where there is
// no such file or the file system cannot swap: the rename then replaces it.
bool SwappedIn(const std::filesystem::path& temp, const std::filesystem::path& target) {
#ifdef RENAME_EXCHANGE
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) return false;
  ::unlink(temp.c_str());  // the old file, now under the temporary name
  return true;
#else  // a C library without the exchange (the browser's)
  (void)temp;
  (void)target;
  return false;
#endif
}
}  // namespace

Replacement::Replacement(Replacement&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      temp_(std::move(other.temp_)),
      target_(std::move(other.target_)),
      pending_(std::exchange(other.pending_, -1)) {}

Replacement& Replacement::operator=(Replacement&& other) noexcept {
  if (this != &other) {
    Drop();
    fd_ = std::exchange(other.fd_, -1);
    temp_ = std::move(other.temp_);
    target_ = std::move(other.target_);
    pending_ = std::exchange(other.pending_, -1);
  }
  return *this;
}

int Replacement::Make(const std::filesystem::path& target) {
  Drop();
  target_ = target;
  mode_t mode = 0;
  if (struct stat st{}; ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    mode = st.st_mode & 0777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  // A start that sweeps stale files may take a new one before it is
  // locked: then it is made again.
  for (int attempt = 0; attempt <= 10; ++attempt) {
    std::string temp = (folder / TempPattern(target.filename().string())).string();
    const int pending = ReservePending(temp);
    char* const made = pending >= 0 ? pendingTemps[pending].path : temp.data();
    const int fd = ::mkostemp(made, O_CLOEXEC);
    if (fd < 0) {
      const int err = errno;
      DropPending(pending);
      return err;
    }
    temp = made;
    // (On a file system without locks the file stays unlocked, and no sweep
    // can take it either.)
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    struct stat mine {
    }, named{};
    if (!taken && ::fstat(fd, &mine) == 0 && ::lstat(temp.c_str(), &named) == 0 && SameFile(mine, named)) {
      ::fchmod(fd, mode);
      fd_ = fd;
      temp_ = std::move(temp);
      pending_ = pending;
      return 0;
    }
    ::close(fd);  // the sweep that has it removes it
    DropPending(pending);
  }
  return EAGAIN;
}

Replacement::Fault Replacement::Commit() {
  if (fd_ < 0) return {EBADF, false};
  // The lock is held through a second descriptor until the rename is done:
  // unlocked, the file would be a killed run's leftover to the sweep of
  // another start, which would remove it before the rename. The close of
  // the first still reports a write that failed late.
  const int lock = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  Fault fault;
  if (lock < 0 || ::close(std::exchange(fd_, -1)) != 0) {
    fault = {errno, false};
  } else if (!SwappedIn(temp_, target_) && ::rename(temp_.c_str(), target_.c_str()) != 0) {
    fault = {errno, true};
  }
  if (fault.err != 0) {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    ::unlink(temp_.c_str());
  }
  if (lock >= 0) ::close(lock);
  // Only now: a signal before the rename still finds the file to remove.
  DropPending(std::exchange(pending_, -1));
  return fault;
}

void Replacement::Drop() {
  if (fd_ >= 0) {
    ::close(std::exchange(fd_, -1));
    ::unlink(temp_.c_str());
  }
  DropPending(std::exchange(pending_, -1));
}

// ---------------------------------------------------------------- writing

OutputFile::OutputFile(Files& files, Replacement file)
    : files_(&files), file_(std::move(file)), buffer_(new char[kBlockSize + kRoom]) {
  files_->outputs_.insert(this);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : files_(other.files_), file_(std::move(other.file_)), buffer_(std::move(other.buffer_)), used_(other.used_) {
  files_->outputs_.erase(&other);
  other.used_ = 0;
  if (file_.made()) files_->outputs_.insert(this);
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Write(std::string_view text) {
  if (!file_.made()) FailNotOpen();
  while (!text.empty()) {
    const size_t n = std::min(text.size(), kBlockSize - used_);
    std::memcpy(buffer_.get() + used_, text.data(), n);
    text.remove_prefix(n);
    Advance(n);
  }
}

void OutputFile::WriteBlock() {
  WriteOut(kBlockSize);
  used_ -= kBlockSize;
  std::memmove(buffer_.get(), buffer_.get() + kBlockSize, used_);
}

// Writes the first n bytes of the buffer.
void OutputFile::WriteOut(size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t w = ::write(file_.fd(), buffer_.get() + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) {
      int err = errno;
      Discard();
      throw Failure(KindForWrite(err), "cannot write " + file_.target().string() + ": " + std::strerror(err));
    }
    done += size_t(w);
  }
}

void OutputFile::FailNotOpen() { throw Failure(kBadFileNameOrNumber, "file not open"); }

void OutputFile::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void OutputFile::Commit() {
  if (!file_.made()) FailNotOpen();
  WriteOut(used_);
  used_ = 0;
  files_->outputs_.erase(this);
  const Replacement::Fault fault = file_.Commit();
  if (fault.err == 0) return;
  const std::string why = file_.target().string() + ": " + std::strerror(fault.err);
  if (fault.replacing) throw Failure(kPathFileAccessError, "cannot replace " + why);
  throw Failure(KindForWrite(fault.err), "cannot write " + why);
}

void OutputFile::Discard() {
  file_.Drop();
  used_ = 0;
  files_->outputs_.erase(this);
}

// ---------------------------------------------------------------- the service

Files::Files(StepHook& steps, std::filesystem::path directory) : steps_(steps), directory_(std::move(directory)) {}

Files::~Files() { CloseAll(); }

void Files::CheckName(std::string_view name) const {
  // Bare names only: nothing that could reach outside the current directory.
  if (name.empty() || name == "." || name == ".." || name.find('/') != name.npos || name.find('\0') != name.npos) {
    throw Failure(kBadFileNameOrNumber, "bad file name");
  }
}

std::filesystem::path ResolveIn(const std::filesystem::path& directory, std::string_view name) {
  std::filesystem::path exact = directory / std::string(name);
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  std::filesystem::path found;
  int matches = 0;
  for (auto it = std::filesystem::directory_iterator(directory, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (base::SameIgnoringCase(it->path().filename().string(), name)) {
      found = it->path();
      ++matches;
    }
  }
  return matches == 1 ? found : exact;
}

std::filesystem::path Files::Resolve(std::string_view name) const {
  CheckName(name);
  return ResolveIn(directory_, name);
}

bool Files::Exists(std::string_view name) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(Resolve(name), ec);
}

InputFile Files::OpenInput(std::string_view name) {
  steps_.Step();
  std::filesystem::path path = Resolve(name);
  // Without waiting: a FIFO in the file's place must not hold the program
  // up before it is refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    int err = errno;
    throw Failure(KindForOpen(err), "cannot open " + path.string() + ": " + std::strerror(err));
  }
  // Only a regular file ends: a device or a FIFO could be read for ever.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw Failure(kFileNotFound, path.filename().string() + std::string(kNotRegularFile));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return InputFile(*this, fd, path, StampOf(st));
}

OutputFile Files::Rewrite(std::string_view name) {
  steps_.Step();
  const std::filesystem::path target = Resolve(name);
  Replacement file;
  if (const int err = file.Make(target)) {
    throw Failure(err == ENOSPC ? int16_t(kDiskFull) : KindForOpen(err),
                  "cannot write " + target.string() + ": " + std::strerror(err));
  }
  return OutputFile(*this, std::move(file));
}

void Files::RemoveStaleRewrites(std::string_view name) {
  CheckName(name);
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(directory_, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::filesystem::path path = it->path();
    if (!IsTempOf(path.filename().string(), name)) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) continue;
    // Unlocked means no process has it open for a rewrite any more.
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && SameFile(held, named)) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
}

void Files::CloseAll() {
  while (!inputs_.empty()) (*inputs_.begin())->Close();
  while (!outputs_.empty()) (*outputs_.begin())->Discard();
}

}  // namespace pc
