#include "front/common/wav_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace front {

namespace {
constexpr uint32_t kHeaderBytes = 44;
constexpr uint32_t kMostData = 0xFFFFFFFFu - kHeaderBytes;

void Put16(uint8_t*& p, uint32_t v) { *p++ = uint8_t(v), *p++ = uint8_t(v >> 8); }
void Put32(uint8_t*& p, uint32_t v) { Put16(p, v & 0xFFFF), Put16(p, v >> 16); }
}  // namespace

bool WavFile::Open(const std::string& path, int sampleRate, std::string& error) {
  path_ = path;
  rate_ = sampleRate;
  dataBytes_ = 0;
  // Made at once, without waiting on a FIFO or a device.
  if (const std::string why = target_.Open(path, true); !why.empty()) {
    error = "cannot write " + why;
    return false;
  }
  errno = 0;
  const int fd = ::fcntl(target_.fd(), F_DUPFD_CLOEXEC, 0);
  if (fd >= 0) file_.reset(::fdopen(fd, "wb"));
  if (fd >= 0 && !file_) ::close(fd);
  if (!file_ || !WriteHeader()) {
    error = "cannot write " + path + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
    file_.reset();
    target_.Drop();
    return false;
  }
  return true;
}

bool WavFile::WriteHeader() {
  uint8_t header[kHeaderBytes];
  uint8_t* p = header;
  std::memcpy(p, "RIFF", 4), p += 4;
  // The file's size less its first 8 bytes: 88200 bytes of data give 88236.
  Put32(p, 36 + dataBytes_);
  std::memcpy(p, "WAVEfmt ", 8), p += 8;
  Put32(p, 16);  // size of the format block
  Put16(p, 1);   // PCM
  Put16(p, 1);   // mono
  Put32(p, uint32_t(rate_));
  Put32(p, uint32_t(rate_) * 2);  // bytes per second
  Put16(p, 2);                    // bytes per sample frame
  Put16(p, 16);                   // bits per sample
  std::memcpy(p, "data", 4), p += 4;
  Put32(p, dataBytes_);
  FILE* f = file_.get();
  // Going back to the end lets the next append follow the data instead of overwriting it.
  return std::fseek(f, 0, SEEK_SET) == 0 && std::fwrite(header, 1, sizeof header, f) == sizeof header &&
         std::fseek(f, 0, SEEK_END) == 0 && std::fflush(f) == 0;
}

bool WavFile::Fail() {
  if (error_.empty()) error_ = "cannot write " + path_ + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
  file_.reset();
  target_.Drop();
  return false;
}

bool WavFile::Append(const std::vector<int16_t>& samples) {
  if (!file_) return error_.empty();
  errno = 0;
  // Halving the room left keeps whole samples only; those past the limit are dropped and the call
  // still succeeds.
  size_t count = std::min<size_t>(samples.size(), (kMostData - dataBytes_) / 2);
  std::vector<uint8_t> bytes(count * 2);
  for (size_t i = 0; i < count; ++i) {
    const auto v = uint16_t(samples[i]);
    bytes[2 * i] = uint8_t(v), bytes[2 * i + 1] = uint8_t(v >> 8);
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) return Fail();
  dataBytes_ += uint32_t(bytes.size());
  return WriteHeader() || Fail();
}

bool WavFile::Close() {
  if (!file_) return error_.empty();
  errno = 0;
  FILE* f = file_.release();
  if (std::fclose(f) != 0) return Fail();
  if (const std::string why = target_.Finish(); !why.empty()) {
    error_ = "cannot write " + why;
    return false;
  }
  return true;
}

}  // namespace front
