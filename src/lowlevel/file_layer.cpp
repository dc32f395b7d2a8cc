#include "lowlevel/file_layer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <new>
#include <vector>

#include "pc/pc.h"
#include "runtime/program_start.h"

namespace drawstat {

namespace {
constexpr uint8_t kRead = 1, kWrite = 2, kCreate = 4, kText = 8;
constexpr size_t kLongestName = 79;
constexpr int16_t kTextBufferDefault = 512;

struct FileSlot {
  int handle = -1;  // the system's; -1 = free
  uint8_t flags = 0;
  int16_t bufferSize = 0;  // 0 = unbuffered
  std::vector<uint8_t> buffer;
  size_t next = 0;  // read position inside the buffer
  size_t left = 0;  // bytes still in the buffer
  int16_t error = 0;
  bool pendingCr = false;  // a CR taken from the file, waiting on the byte after it
};

std::array<FileSlot, kFileSlots> slots;

// The handles belonged to the PC of an earlier run, which has closed them.
const AtProgramStart reset([] { slots = {}; });

pc::HandleFiles& System() { return pc::Machine().handleFiles(); }

// A critical error met during the call outweighs what the call answered.
int16_t Checked(int16_t code) {
  if (std::optional<int> critical = System().TakeCriticalError()) return int16_t(kFileCriticalBase + *critical);
  return code;
}

FileSlot* OpenSlot(int16_t slot) {
  if (slot < 0 || slot >= kFileSlots || slots[size_t(slot)].handle < 0) return nullptr;
  return &slots[size_t(slot)];
}

// Reads straight from the file; false on an error (recorded in the slot).
bool SystemRead(FileSlot& s, uint8_t* into, size_t n, size_t& got) {
  System().TakeCriticalError();
  const int16_t code = Checked(System().Read(s.handle, into, n, got));
  if (code != 0) s.error = code;
  return code == 0;
}

bool Refill(FileSlot& s) {
  size_t got = 0;
  if (!SystemRead(s, s.buffer.data(), size_t(s.bufferSize), got)) return false;
  s.next = 0;
  s.left = got;
  return got > 0;
}

// The next byte of a buffered slot, or -1 at the end (or on an error).
int Peek(FileSlot& s) {
  if (s.left == 0 && !Refill(s)) return -1;
  return s.buffer[s.next];
}

int Take(FileSlot& s) {
  const int c = Peek(s);
  if (c >= 0) ++s.next, --s.left;
  return c;
}

// Bytes of a slot without regard to lines.
size_t ReadBytes(FileSlot& s, uint8_t* into, size_t n) {
  size_t got = 0;
  if (s.pendingCr && n > 0) {
    s.pendingCr = false;
    into[got++] = '\r';
  }
  if (s.bufferSize == 0) {
    size_t more = 0;
    SystemRead(s, into + got, n - got, more);
    return got + more;
  }
  while (got < n) {
    if (s.left == 0 && !Refill(s)) break;
    const size_t k = std::min(n - got, s.left);
    std::copy_n(s.buffer.begin() + ptrdiff_t(s.next), k, into + got);
    s.next += k, s.left -= k, got += k;
  }
  return got;
}

// One line of a text slot, up to n bytes: a CR is held back until the byte
// after it shows whether it ends the line (CR LF) or is an ordinary byte.
std::string ReadLine(FileSlot& s, size_t n) {
  std::string line;
  for (;;) {
    if (s.pendingCr) {
      const int after = Peek(s);
      if (s.error != 0) break;  // the CR stays held back
      if (after == '\n') {
        Take(s);
        s.pendingCr = false;
        break;
      }
      if (line.size() >= n) break;
      s.pendingCr = false;
      line.push_back('\r');
      continue;
    }
    if (line.size() >= n) break;
    const int c = Take(s);
    if (c < 0) break;
    if (c == '\r') {
      s.pendingCr = true;
      continue;
    }
    line.push_back(char(c));
  }
  return line;
}
}  // namespace

void FileOpen(std::string_view name, std::string_view mode, int16_t bufferSize, int16_t& slot, int16_t& error) {
  pc::HelpHold hold;
  slot = -1;
  error = 0;
  if (bufferSize < 0) {
    error = kFileTextWithoutBuffer;
    return;
  }
  std::string letters(mode);
  for (char& c : letters) c = char(std::toupper(static_cast<unsigned char>(c)));
  auto has = [&](char c) { return letters.find(c) != std::string::npos; };
  uint8_t flags = 0;
  if (has('R')) flags |= kRead;
  if (has('W')) flags |= kWrite;
  if (has('C')) flags |= has('R') ? kCreate : uint8_t(kCreate | kWrite);
  if (has('T')) flags |= kText;
  int16_t buffer = 0;
  if ((flags & kRead) && !(flags & kWrite))
    buffer = bufferSize == 0 && (flags & kText) ? kTextBufferDefault : bufferSize;

  // A longer name cannot be a file of this directory; cutting it could open another.
  if (name.size() > kLongestName) {
    error = pc::dos::kPathNotFound;
    return;
  }
  FileSlot opened;
  opened.flags = flags;
  opened.bufferSize = buffer;
  if (buffer != 0) {
    try {
      opened.buffer.resize((size_t(buffer) / 16 + 1) * 16);
    } catch (const std::bad_alloc&) {
      error = pc::dos::kNotEnoughMemory;
      return;
    }
  }
  System().TakeCriticalError();
  int handle = -1;
  if (flags & kCreate) {
    error = Checked(System().Create(name, handle));
  } else {
    error = Checked(System().Open(name, (flags - 1) & 3, handle));
  }
  if (error != 0) {
    if (handle >= 0) System().Close(handle);
    return;
  }
  auto free = std::find_if(slots.begin(), slots.end(), [](const FileSlot& s) { return s.handle < 0; });
  if (free == slots.end()) {
    System().Close(handle);
    error = kFileNoFreeSlot;
    return;
  }
  opened.handle = handle;
  *free = std::move(opened);
  slot = int16_t(free - slots.begin());
  // The file is open whatever the move to its end gives: that is the slot's error.
  if (has('A')) {
    const int32_t size = FileSize(slot);
    if (FileError(slot) == 0) FileSeek(slot, size + 1);
  }
}

void FileClose(int16_t slot) {
  pc::HelpHold hold;
  FileSlot* s = OpenSlot(slot);
  if (!s) return;
  System().Close(s->handle);
  System().TakeCriticalError();
  *s = FileSlot{};
}

std::string FileReadText(int16_t slot, int16_t n) {
  pc::HelpHold hold;
  FileSlot* s = OpenSlot(slot);
  if (!s) return {};
  s->error = 0;
  if (n <= 0) return {};
  if (s->flags & kText) {
    if (s->bufferSize == 0) {
      s->error = kFileTextWithoutBuffer;
      return {};
    }
    return ReadLine(*s, size_t(n));
  }
  std::string text(size_t(n), '\0');
  text.resize(ReadBytes(*s, reinterpret_cast<uint8_t*>(text.data()), size_t(n)));
  return text;
}

size_t FileReadBlock(int16_t slot, std::span<uint8_t> into) {
  pc::HelpHold hold;
  FileSlot* s = OpenSlot(slot);
  if (!s) return 0;
  s->error = 0;
  return ReadBytes(*s, into.data(), into.size());
}

void FileSeek(int16_t slot, int32_t position) {
  pc::HelpHold hold;
  FileSlot* s = OpenSlot(slot);
  if (!s) return;
  s->next = s->left = 0;
  s->pendingCr = false;
  int64_t at = 0;
  System().TakeCriticalError();
  s->error = Checked(System().Seek(s->handle, 0, int64_t(position) - 1, at));
}

int32_t FileSize(int16_t slot) {
  pc::HelpHold hold;
  FileSlot* s = OpenSlot(slot);
  if (!s) return 0;
  pc::HandleFiles& system = System();
  system.TakeCriticalError();
  int64_t here = 0, end = 0, back = 0;
  int16_t code = system.Seek(s->handle, 1, 0, here);
  if (code == 0) code = system.Seek(s->handle, 2, 0, end);
  if (code == 0) code = system.Seek(s->handle, 0, here, back);
  s->error = Checked(code);
  if (s->error != 0) return 0;
  return int32_t(std::min<int64_t>(end, INT32_MAX));
}

int16_t FileError(int16_t slot) {
  const FileSlot* s = OpenSlot(slot);
  return s ? s->error : kFileSlotNotOpen;
}

}  // namespace drawstat
