// Bitmap files come from the installation folder: any bytes must give a
// result code, and nothing may be painted outside the picture's place (nor
// anything at all when it is refused before its rows).
//
// Input: x and y (two little-endian 16-bit values), then the file.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/bitmap_display.h"
#include "graphics/mode13_screen.h"
#include "pc/pc.h"
#include "runtime/program_start.h"

namespace {
struct Folder {
  std::filesystem::path path;
  Folder() {
    char name[] = "/tmp/fuzz-bitmap-XXXXXX";
    path = ::mkdtemp(name);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

int32_t Field32(const uint8_t* file, size_t size, size_t at) {
  if (at + 4 > size) return 0;
  int32_t v;
  std::memcpy(&v, file + at, 4);
  return v;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Folder folder;
  if (size < 4) return 0;
  int16_t x, y;
  std::memcpy(&x, data, 2);
  std::memcpy(&y, data + 2, 2);
  const uint8_t* file = data + 4;
  const size_t fileSize = size - 4;
  {
    std::ofstream out(folder.path / "FUZZ.BMP", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file), std::streamsize(fileSize));
  }
  pc::NullHost host;
  pc::PcOptions options;
  options.directory = folder.path;
  pc::Pc machine(host, options);
  pc::MachineScope scope(machine);
  drawstat::ResetProgramState();
  drawstat::SetMode13(true);
  drawstat::BitmapError result = 99;
  drawstat::G13SHOWB("FUZZ.BMP", x, y, result);
  if (machine.handleFiles().openCount() != 0) __builtin_trap();  // the file is always closed

  const int32_t width = Field32(file, fileSize, 18), height = Field32(file, fileSize, 22);
  const bool painted = result == 0;
  for (int py = 0; py < drawstat::kMode13Height; ++py) {
    for (int px = 0; px < drawstat::kMode13Width; ++px) {
      if (machine.video().PixelAt(px, py) == 0) continue;
      const bool inside = painted && px >= x && px < x + width && py >= y && py < y + height;
      if (!inside) __builtin_trap();
    }
  }
  return 0;
}
