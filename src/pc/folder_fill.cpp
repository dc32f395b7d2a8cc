#include "pc/folder_fill.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <utility>

#include "pc/files.h"
#include "pc/write_all.h"

namespace pc {

namespace {
// The failure of the last call, in words naming `path` (or the file `name`
// in that folder). Nothing is built before errno is read.
std::runtime_error Fault(const char* what, const std::filesystem::path& path, const std::string& name = {}) {
  const int err = errno;
  return std::runtime_error(std::string(what) + " " + (name.empty() ? path : path / name).string() + ": " +
                            std::strerror(err));
}

// A descriptor, closed when dropped.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void reset(int fd) { fd_ = fd; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// A temporary file in the folder, removed when dropped unless kept.
struct TemporaryName {
  int dir;
  std::string name;
  bool kept = false;
  ~TemporaryName() {
    if (!kept && !name.empty()) ::unlinkat(dir, name.c_str(), 0);
  }
};

// Six letters and digits, as mkstemp would choose them.
std::string RandomSuffix() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::random_device device;
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += kChars[device() % (sizeof kChars - 1)];
  return suffix;
}

// Gives the temporary file `temp` of the folder open as `dir` the name
// `name`, unless something has that name: then false.
bool NameWithoutReplacing(int dir, const std::string& temp, const std::string& name) {
#ifdef RENAME_NOREPLACE  // glibc's; a libc without it (the web build's) links
  if (::renameat2(dir, temp.c_str(), dir, name.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
#endif
  // A file system that cannot rename so: a link never replaces either.
  if (::linkat(dir, temp.c_str(), dir, name.c_str(), 0) != 0) return false;
  ::unlinkat(dir, temp.c_str(), 0);
  return true;
}

// Copies `source` into the folder open as `dir`; false when it is no
// regular file, or when something took the name meanwhile.
bool CopyInto(int dir, const std::filesystem::path& folder, const std::filesystem::path& source,
              const std::string& name) {
  // Without waiting: a FIFO in the copy must not hold the start up.
  Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st {};
  if (in.get() < 0 || ::fstat(in.get(), &st) != 0) throw Fault("cannot read", source);
  if (!S_ISREG(st.st_mode)) return false;

  TemporaryName temp{dir, {}};
  Descriptor out;
  for (int attempt = 0; out.get() < 0; ++attempt) {
    temp.name = "." + name + ".drawstat-" + RandomSuffix();
    out.reset(::openat(dir, temp.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (out.get() < 0 && (errno != EEXIST || attempt == 20)) {
      temp.name.clear();
      throw Fault("cannot write in", folder);
    }
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Fault("cannot read", source);
    if (n == 0) break;
    if (WriteAll(out.get(), std::string_view(buffer, size_t(n))) != 0) throw Fault("cannot write", folder, name);
  }
  if (::close(out.release()) != 0) throw Fault("cannot write", folder, name);
  if (!NameWithoutReplacing(dir, temp.name, name)) {
    if (errno == EEXIST) return false;
    throw Fault("cannot write", folder, name);
  }
  temp.kept = true;
  return true;
}
}  // namespace

bool MakeFolders(const std::filesystem::path& folder) {
  bool made = false;
  std::filesystem::path part;
  for (const std::filesystem::path& element : folder.lexically_normal()) {
    if (element.empty()) continue;  // after a trailing slash
    part /= element;
    struct stat st {};
    if (::stat(part.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode))
        throw std::runtime_error("cannot make " + folder.string() + ": " + part.string() + " is not a folder");
      made = false;
      continue;
    }
    if (::mkdir(part.c_str(), 0700) == 0) {
      made = true;
    } else if (errno == EEXIST) {  // made by a start running at the same time
      made = false;
    } else {
      throw Fault("cannot make", part);
    }
  }
  return made;
}

std::vector<std::string> FillFolder(const std::filesystem::path& folder, const std::filesystem::path& copy,
                                    std::span<const std::string_view> names) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) throw Fault("cannot open", folder);
  std::vector<std::string> copied;
  for (std::string_view name : names) {
    if (Holds(folder, name)) continue;
    const std::filesystem::path source = ResolveIn(copy, name);
    std::error_code ec;
    if (!std::filesystem::exists(source, ec)) continue;
    if (CopyInto(dir.get(), folder, source, std::string(name))) copied.emplace_back(name);
  }
  return copied;
}

bool Holds(const std::filesystem::path& folder, std::string_view name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(ResolveIn(folder, name), ec));
}

}  // namespace pc
