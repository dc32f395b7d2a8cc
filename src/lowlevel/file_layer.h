#pragma once
// FILEQ: files opened by mode letters into one of 50 slots, read whole,
// a line at a time (text mode) or into the caller's memory, through an
// optional read buffer. Every failure is a code, never a program error:
// the open's `error`, otherwise FileError of the slot.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace drawstat {

inline constexpr int kFileSlots = 50;

// Error codes besides DOS's own (2 file not found, 3 path not found,
// 4 too many open files, 5 access denied, 6 invalid handle, 8 no memory).
inline constexpr int16_t kFileTextWithoutBuffer = 1;  // also a negative buffer size
inline constexpr int16_t kFileNoFreeSlot = 4;
inline constexpr int16_t kFileSlotNotOpen = 6;
inline constexpr int16_t kFileCriticalBase = 19;  // + the critical error's number

// Mode letters, in any case: R read, W write, C create (and write unless R
// is given), T text (lines end in CR LF), A start at the end of the file.
// A buffer is kept for reading only ("R" without write): bufferSize bytes,
// 512 for text with a size of 0. `slot` is 0-49, or -1 when not opened.
void FileOpen(std::string_view name, std::string_view mode, int16_t bufferSize, int16_t& slot, int16_t& error);
void FileClose(int16_t slot);
// Up to n bytes; on a text slot one line, without its CR LF. Fewer at the
// end of the file, without an error.
std::string FileReadText(int16_t slot, int16_t n);
// Reads into `into` (as many bytes as it holds); returns how many came.
size_t FileReadBlock(int16_t slot, std::span<uint8_t> into);
// Positions count from 1: position 1 is the first byte.
void FileSeek(int16_t slot, int32_t position);
// The size in bytes; the position stays where it was.
int32_t FileSize(int16_t slot);
int16_t FileError(int16_t slot);

}  // namespace drawstat
