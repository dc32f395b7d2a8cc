#include "pc/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pc/errors.h"

namespace pc {

namespace {
constexpr size_t kBufferSize = 1 << 16;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

int16_t KindForOpen(int err) {
  switch (err) {
    case ENOENT: case ENOTDIR: return kFileNotFound;
    case EMFILE: case ENFILE: return kTooManyFiles;
    case EACCES: case EPERM: case EROFS: return kPermissionDenied;
    case ENAMETOOLONG: case EINVAL: return kBadFileNameOrNumber;
    default: return kPathFileAccessError;
  }
}

int16_t KindForWrite(int err) { return err == ENOSPC || err == EDQUOT ? kDiskFull : kDeviceIoError; }
}  // namespace

// ---------------------------------------------------------------- reading

InputFile::InputFile(Files& files, int fd, std::filesystem::path path)
    : files_(&files),
      fd_(fd),
      path_(std::move(path)),
      readAhead_(new uint8_t[kBufferSize]),
      buffer_(readAhead_.get()) {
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
      eof_(other.eof_) {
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

void InputFile::FailPastEnd() { throw Failure(kInputPastEnd, "input past end of " + path_.string()); }

std::string InputFile::ReadLine() {
  if (AtEnd()) FailPastEnd();
  std::string line;
  while (!AtEnd()) {
    uint8_t c = buffer_[pos_++];
    if (c == '\n') break;
    if (c == '\r') {
      if (Peek() == '\n') ++pos_;
      break;
    }
    line.push_back(char(c));
  }
  return line;
}

// ---------------------------------------------------------------- writing

OutputFile::OutputFile(Files& files, int fd, std::filesystem::path temp, std::filesystem::path target)
    : files_(&files), fd_(fd), temp_(std::move(temp)), target_(std::move(target)),
      buffer_(new char[kBlockSize + kRoom]) {
  files_->outputs_.insert(this);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : files_(other.files_), fd_(other.fd_), temp_(std::move(other.temp_)), target_(std::move(other.target_)),
      buffer_(std::move(other.buffer_)), used_(other.used_) {
  files_->outputs_.erase(&other);
  other.fd_ = -1;
  other.used_ = 0;
  if (fd_ >= 0) files_->outputs_.insert(this);
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Write(std::string_view text) {
  if (fd_ < 0) FailNotOpen();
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
    ssize_t w = ::write(fd_, buffer_.get() + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) {
      int err = errno;
      Discard();
      throw Failure(KindForWrite(err), "cannot write " + target_.string() + ": " + std::strerror(err));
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
  if (fd_ < 0) throw Failure(kBadFileNameOrNumber, "file not open");
  WriteOut(used_);
  int fd = fd_;
  fd_ = -1;
  files_->outputs_.erase(this);
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp_.c_str());
    throw Failure(KindForWrite(err), "cannot write " + target_.string() + ": " + std::strerror(err));
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    int err = errno;
    ::unlink(temp_.c_str());
    throw Failure(kPathFileAccessError, "cannot replace " + target_.string() + ": " + std::strerror(err));
  }
}

void OutputFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
  }
  used_ = 0;
  files_->outputs_.erase(this);
}

// ---------------------------------------------------------------- the service

Files::Files(StepHook& steps, std::filesystem::path directory) : steps_(steps), directory_(std::move(directory)) {}

Files::~Files() { CloseAll(); }

void Files::CheckName(std::string_view name) const {
  // Bare names only: nothing that could reach outside the current directory.
  if (name.empty() || name == "." || name == ".." || name.find('/') != name.npos ||
      name.find('\0') != name.npos) {
    throw Failure(kBadFileNameOrNumber, "bad file name");
  }
}

std::filesystem::path Files::Resolve(std::string_view name) const {
  CheckName(name);
  std::filesystem::path exact = directory_ / std::string(name);
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  std::filesystem::path found;
  int matches = 0;
  for (auto it = std::filesystem::directory_iterator(directory_, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (SameIgnoringCase(it->path().filename().string(), name)) {
      found = it->path();
      ++matches;
    }
  }
  return matches == 1 ? found : exact;
}

bool Files::Exists(std::string_view name) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(Resolve(name), ec);
}

InputFile Files::OpenInput(std::string_view name) {
  steps_.Step();
  std::filesystem::path path = Resolve(name);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    throw Failure(KindForOpen(err), "cannot open " + path.string() + ": " + std::strerror(err));
  }
  struct stat st{};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw Failure(kFileNotFound, path.string() + " is a directory");
  }
  return InputFile(*this, fd, path);
}

OutputFile Files::Rewrite(std::string_view name) {
  steps_.Step();
  std::filesystem::path target = Resolve(name);
  std::string pattern = (directory_ / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    int err = errno;
    throw Failure(err == ENOSPC ? int16_t(kDiskFull) : KindForOpen(err),
                  "cannot write " + target.string() + ": " + std::strerror(err));
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  return OutputFile(*this, fd, pattern, target);
}

void Files::CloseAll() {
  while (!inputs_.empty()) (*inputs_.begin())->Close();
  while (!outputs_.empty()) (*outputs_.begin())->Discard();
}

}  // namespace pc
