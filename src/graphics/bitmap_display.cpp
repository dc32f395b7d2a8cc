/*
 * Paints a bitmap file in one pass: read the header, check it, load the palette, then read and
 * paint row after row. The header is judged before the palette or a pixel changes, so a picture
 * refused there leaves the screen as it was. Each read or seek is followed by a look at the slot's
 * error, and the first failure ends the work.
 */
#include "graphics/bitmap_display.h"

#include <array>
#include <string>

#include "graphics/mode13_screen.h"
#include "lowlevel/file_layer.h"
#include "pc/pc.h"

namespace drawstat {

namespace {
constexpr int kHeaderSize = 54, kPaletteSize = 1024;

// Low byte first, each widened as unsigned so that a byte above 127 does not spread its sign: 36
// 04 00 00 (hex) gives 1078, which is 54 + 1024.
int32_t Field32(const std::string& header, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(static_cast<uint8_t>(header[at + i])) << (8 * i);
  return int32_t(v);
}

int16_t Field16(const std::string& header, size_t at) {
  return int16_t(static_cast<uint8_t>(header[at]) | static_cast<uint8_t>(header[at + 1]) << 8);
}

// Checks the header against the file; 0 when the picture can be painted.
BitmapError CheckHeader(const std::string& header, int32_t fileSize, int16_t x, int16_t y) {
  if (header.size() < 2 || header[0] != 'B' || header[1] != 'M') return kBitmapNotBm;
  // Cut short, the header's fields are not there to check: never painted.
  if (header.size() < size_t(kHeaderSize)) return kBitmapSizeDiffers;
  if (Field16(header, 26) != 1 || Field16(header, 28) != 8) return kBitmapNot8Bits;
  if (Field32(header, 30) != 0) return kBitmapCompressed;
  if (Field32(header, 2) != fileSize) return kBitmapSizeDiffers;
  // A height below 1 is refused, and with it pictures stored top row first, which the format marks
  // by a negative height.
  const int32_t width = Field32(header, 18), height = Field32(header, 22);
  if (width < 1 || width > kMode13Width || height < 1 || height > kMode13Height) return kBitmapBadDimensions;
  if (x + width > kMode13Width || y + height > kMode13Height) return kBitmapDoesNotFit;
  // The palette and every pixel row must lie inside the file, or the rows
  // would show whatever the reads left behind.
  const int64_t offset = Field32(header, 10), rowLength = (width + 3) / 4 * 4;
  if (fileSize < kHeaderSize + kPaletteSize || offset < 0 || offset + rowLength * height > fileSize)
    return kBitmapSizeDiffers;
  return 0;
}
}  // namespace

void G13SHOWB(std::string_view fileName, int16_t x, int16_t y, BitmapError& result) {
  pc::HelpHold hold;
  result = 0;
  int16_t slot = -1;
  FileOpen(fileName, "R", 0, slot, result);
  if (result != 0) return;

  // A lambda, so that every return inside it still reaches the FileClose below.
  [&] {
    const std::string header = FileReadText(slot, kHeaderSize);
    if ((result = FileError(slot)) != 0) return;
    const int32_t fileSize = FileSize(slot);
    if ((result = FileError(slot)) != 0) return;
    if ((result = CheckHeader(header, fileSize, x, y)) != 0) return;
    const int32_t width = Field32(header, 18), height = Field32(header, 22);

    std::array<uint8_t, kPaletteSize> palette{};
    const size_t got = FileReadBlock(slot, palette);
    if ((result = FileError(slot)) != 0) return;
    if (got < palette.size()) {
      result = kBitmapSizeDiffers;
      return;
    }
    SetPalette(palette, 256);

    // The file layer counts positions from 1, the header's offset from 0.
    FileSeek(slot, Field32(header, 10) + 1);
    if ((result = FileError(slot)) != 0) return;
    // Rows are padded to a multiple of 4 bytes: width 5 gives 8 / 4 * 4 = 8, of which 5 are
    // painted.
    const int16_t rowLength = int16_t((width + 3) / 4 * 4);
    for (int32_t i = 0; i < height; ++i) {
      const std::string row = FileReadText(slot, rowLength);
      if ((result = FileError(slot)) != 0) return;
      // The file shrank under us: the rows painted so far stay.
      if (row.size() < size_t(rowLength)) {
        result = kBitmapSizeDiffers;
        return;
      }
      PutPixelRow(int16_t(x), int16_t(y + height - 1 - i),
                  std::span(reinterpret_cast<const uint8_t*>(row.data()), size_t(width)));
    }
  }();
  FileClose(slot);
}

}  // namespace drawstat
