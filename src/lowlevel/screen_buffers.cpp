/*
 * Reserves two equally large cell buffers for a given screen size and drops them again on release.
 * One file-wide state holds both, with their dimensions and whether the display is monochrome.
 */
#include "lowlevel/screen_buffers.h"

#include <new>
#include <vector>

#include "pc/pc.h"
#include "runtime/program_start.h"

namespace drawstat {

namespace {
struct Buffers {
  std::vector<uint16_t> first, second;
  int rows = 0, columns = 0;
  bool reserved = false;
  bool monochrome = false;
};
Buffers buffers;
const AtProgramStart reset([] { buffers = Buffers{}; });
}  // namespace

void ScreenBufferInit(int rows, int columns, int16_t& result) {
  if (rows < 1 || rows > 255 || columns < 1 || columns > 255 || rows * columns * 2 > 65504) {
    result = -1;
    return;
  }
  const long bytes = long(rows) * columns * 2;
  if (bytes + 15 > 0xFFFF) {
    result = 3;
    return;
  }
  try {
    // Rounds the bytes up to a multiple of 16, then halves them into cells: 3 by 3 needs 18 bytes,
    // which become 32, so 16 cells.
    const size_t cells = size_t((bytes + 15) / 16 * 16 / 2);
    // Both vectors are built before either is swapped in, so a failed allocation leaves an earlier
    // reservation untouched.
    std::vector<uint16_t> first(cells, uint16_t(0x0720)), second(cells);
    buffers.first.swap(first);
    buffers.second.swap(second);
  } catch (const std::bad_alloc&) {
    result = 2;
    return;
  }
  buffers.rows = rows;
  buffers.columns = columns;
  buffers.reserved = true;
  buffers.monochrome = pc::Machine().video().display() == pc::DisplayKind::kMda;
  result = 0;
}

void ScreenBufferRelease() {
  pc::HelpHold hold;
  if (buffers.reserved) buffers = Buffers{};
  // The ordinary underline cursor, scan lines 6 and 7 as the BIOS counts them.
  pc::Machine().video().SetCursorShape(6, 7);
}

bool ScreenBuffersReserved() { return buffers.reserved; }

}  // namespace drawstat
