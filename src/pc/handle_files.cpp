/*
 * Serves DOS-style numbered handles on top of POSIX descriptors. Open and Create resolve a bare
 * name through Files, obtain a descriptor and pass it to Adopt, which files it in open_ under the
 * lowest free number; Read, Seek and Close look that number up again. The return value carries the
 * DOS error, while disk faults go into critical_, which stays set until TakeCriticalError collects
 * it, so a call can return 0 and still have met a fault.
 */
#include "pc/handle_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "pc/errors.h"
#include "pc/files.h"

namespace pc {

namespace {
int16_t ErrorForOpen(int err) {
  switch (err) {
    case ENOENT: return dos::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return dos::kPathNotFound;
    case EMFILE:
    case ENFILE: return dos::kTooManyOpenFiles;
    case ENOMEM: return dos::kNotEnoughMemory;
    default: return dos::kAccessDenied;
  }
}
}  // namespace

HandleFiles::~HandleFiles() {
  for (auto& [handle, file] : open_) ::close(file.fd);
}

int HandleFiles::FreeHandle() const {
  for (int h = kFirstHandle; h < kHandleLimit; ++h)
    if (!open_.contains(h)) return h;
  return -1;
}

// Takes ownership of fd: it ends up in open_, or is closed here when no handle is free, so callers
// must not close it afterwards.
int16_t HandleFiles::Adopt(int fd, bool canRead, std::string path, int& handle) {
  handle = FreeHandle();
  if (handle < 0) {
    ::close(fd);
    return dos::kTooManyOpenFiles;
  }
  open_[handle] = OpenFile{fd, canRead, std::move(path)};
  return 0;
}

int16_t HandleFiles::Open(std::string_view name, int access, int& handle) {
  steps_.Step();
  handle = -1;
  if (access < 0 || access > 2) return dos::kInvalidAccessCode;
  std::string path;
  try {
    path = files_.Resolve(name).string();
  } catch (const Failure&) {
    return dos::kPathNotFound;  // not a bare name of this directory
  }
  if (FreeHandle() < 0) return dos::kTooManyOpenFiles;
  static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  // Not blocking on the open: a FIFO or a device must not hang the program.
  int fd = ::open(path.c_str(), kFlags[access] | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return ErrorForOpen(errno);
  struct stat st {};
  // The check is made on the open descriptor, not the path, so it judges the very file that would
  // be read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return dos::kAccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return Adopt(fd, access != 1, std::move(path), handle);
}

int16_t HandleFiles::Create(std::string_view name, int& handle) {
  steps_.Step();
  handle = -1;
  std::string path;
  try {
    path = files_.Resolve(name).string();
  } catch (const Failure&) {
    return dos::kPathNotFound;
  }
  // Checked before the open, because O_TRUNC would otherwise empty an existing file although no
  // handle could be given for it.
  if (FreeHandle() < 0) return dos::kTooManyOpenFiles;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return dos::kAccessDenied;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    const int err = errno;
    if (err == EROFS) critical_ = dos::kWriteProtected;
    return ErrorForOpen(err);
  }
  return Adopt(fd, true, std::move(path), handle);
}

int16_t HandleFiles::Read(int handle, uint8_t* into, size_t n, size_t& got) {
  steps_.Step();
  got = 0;
  auto it = open_.find(handle);
  if (it == open_.end()) return dos::kInvalidHandle;
  const OpenFile& file = it->second;
  if (!file.canRead) return dos::kAccessDenied;
  size_t limit = n;
  bool badSpot = false;
  // A spot counts only if it lies within the n bytes from the current position. At position 100
  // with the spot at 130, a read of 50 is cut to 30 bytes and then reports the data error; a read
  // of 30 stops just short of the spot and succeeds.
  if (auto spot = badSpots_.find(file.path); spot != badSpots_.end()) {
    const off_t here = ::lseek(file.fd, 0, SEEK_CUR);
    if (here >= 0 && spot->second >= here && uint64_t(spot->second - here) < n) {
      limit = size_t(spot->second - here);
      badSpot = true;
    }
  }
  while (got < limit) {
    const ssize_t r = ::read(file.fd, into + got, limit - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      critical_ = errno == EIO ? dos::kReadFault : dos::kGeneralFailure;
      return 0;
    }
    // Ending before the bad spot is an ordinary short read, so no data error is recorded.
    if (r == 0) return 0;  // the end of the file
    got += size_t(r);
  }
  if (badSpot) critical_ = dos::kDataError;
  return 0;
}

int16_t HandleFiles::Seek(int handle, int method, int64_t offset, int64_t& position) {
  steps_.Step();
  auto it = open_.find(handle);
  if (it == open_.end()) return dos::kInvalidHandle;
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (method < 0 || method > 2) return 1;  // invalid function
  // Keeps the low 32 bits as an unsigned value: -1 becomes 4294967295, a position far ahead and
  // not a negative one.
  if (method == 0) offset = int64_t(uint32_t(offset));
  const off_t result = ::lseek(it->second.fd, off_t(offset), kWhence[method]);
  if (result < 0) return 1;
  position = result;
  return 0;
}

int16_t HandleFiles::Close(int handle) {
  steps_.Step();
  auto it = open_.find(handle);
  if (it == open_.end()) return dos::kInvalidHandle;
  ::close(it->second.fd);
  open_.erase(it);
  return 0;
}

std::optional<int> HandleFiles::TakeCriticalError() {
  std::optional<int> taken = critical_;
  critical_.reset();
  return taken;
}

// Keyed by the resolved path, as Open and Create store it, so Read can match the two; a second
// call for the same path replaces the earlier offset.
void HandleFiles::SetBadSpot(std::string_view name, int64_t offset) {
  badSpots_[files_.Resolve(name).string()] = offset;
}

}  // namespace pc
