#include "graphics/bitmap_display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "graphics/mode13_screen.h"
#include "lowlevel/file_layer.h"
#include "pc/errors.h"
#include "runtime/program_start.h"
#include "support/headless_pc.h"

namespace {

using namespace drawstat;

// A bitmap file made to measure: the fields can be set to anything.
struct Bitmap {
  int32_t width = 4, height = 3;
  int16_t planes = 1, bits = 8;
  int32_t compression = 0;
  int32_t offset = 1078;  // of the pixel data
  int32_t sizeDelta = 0;  // added to the true size in the size field
  int32_t coloursUsed = 0;
  uint8_t padding = 0xEE;  // the bytes that round a row up to 4
  // The picture's pixel (x, y), y from the top.
  std::function<uint8_t(int, int)> pixel = [](int x, int y) { return uint8_t(1 + (x * 7 + y * 13) % 250); };

  static uint8_t Blue(int i) { return uint8_t(i); }
  static uint8_t Green(int i) { return uint8_t(255 - i); }
  static uint8_t Red(int i) { return uint8_t(i * 3 % 256); }

  int RowLength() const { return (width + 3) / 4 * 4; }
  std::string Bytes() const {
    std::string out(54 + 1024, '\0');
    auto put32 = [&](size_t at, int32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](size_t at, int16_t v) { std::memcpy(&out[at], &v, 2); };
    out[0] = 'B', out[1] = 'M';
    put32(10, offset);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    put16(26, planes);
    put16(28, bits);
    put32(30, compression);
    put32(46, coloursUsed);
    for (int i = 0; i < 256; ++i) {
      out[size_t(54 + i * 4)] = char(Blue(i));
      out[size_t(55 + i * 4)] = char(Green(i));
      out[size_t(56 + i * 4)] = char(Red(i));
    }
    // The rows from the offset on, over the palette if it says so.
    std::string rows;
    for (int i = 0; i < std::abs(height); ++i) {  // bottom row first
      for (int x = 0; x < RowLength(); ++x) rows += char(x < width ? pixel(x, std::abs(height) - 1 - i) : padding);
    }
    out.resize(std::max(out.size(), size_t(offset) + rows.size()));
    out.replace(size_t(offset), rows.size(), rows);
    put32(2, int32_t(out.size()) + sizeDelta);
    return out;
  }
};

class BitmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    SetMode13(true);
  }
  BitmapError Show(const std::string& bytes, int16_t x = 0, int16_t y = 0) {
    dir_.Write("PIC.BMP", bytes);
    BitmapError result = 99;
    G13SHOWB("PIC.BMP", x, y, result);
    EXPECT_EQ(m_.pc().handleFiles().openCount(), 0) << "the file is closed";
    return result;
  }
  bool ScreenUntouched() {
    for (int y = 0; y < kMode13Height; ++y)
      for (int x = 0; x < kMode13Width; ++x)
        if (m_.video().PixelAt(x, y) != 0) return false;
    return m_.video().colourRegister(1) == pc::DefaultRegister(1);
  }
  testing_support::TempDir dir_;
  testing_support::HeadlessPc m_{dir_.path()};
};

// Every refusal paints nothing and loads no palette.
TEST_F(BitmapTest, RefusalsAndTheirCodes) {
  const std::string good = Bitmap{}.Bytes();
  const struct {
    const char* what;
    std::string bytes;
    int16_t x, y;
    BitmapError result;
  } cases[] = {
      {"not BM", "BX" + good.substr(2), 0, 0, kBitmapNotBm},
      {"empty file", "", 0, 0, kBitmapNotBm},
      {"one byte", "B", 0, 0, kBitmapNotBm},
      {"two planes", Bitmap{.planes = 2}.Bytes(), 0, 0, kBitmapNot8Bits},
      {"4 bits per pixel", Bitmap{.bits = 4}.Bytes(), 0, 0, kBitmapNot8Bits},
      {"24 bits per pixel", Bitmap{.bits = 24}.Bytes(), 0, 0, kBitmapNot8Bits},
      {"compressed", Bitmap{.compression = 1}.Bytes(), 0, 0, kBitmapCompressed},
      {"size one byte more", Bitmap{.sizeDelta = 1}.Bytes(), 0, 0, kBitmapSizeDiffers},
      {"size one byte less", Bitmap{.sizeDelta = -1}.Bytes(), 0, 0, kBitmapSizeDiffers},
      {"width 0", Bitmap{.width = 0}.Bytes(), 0, 0, kBitmapBadDimensions},
      {"width 321", Bitmap{.width = 321, .height = 1}.Bytes(), 0, 0, kBitmapBadDimensions},
      {"height 0", Bitmap{.height = 0}.Bytes(), 0, 0, kBitmapBadDimensions},
      {"height 201", Bitmap{.width = 1, .height = 201}.Bytes(), 0, 0, kBitmapBadDimensions},
      {"top-down (negative height)", Bitmap{.height = -3}.Bytes(), 0, 0, kBitmapBadDimensions},
      {"320x200 at (0, 1)", Bitmap{.width = 320, .height = 200}.Bytes(), 0, 1, kBitmapDoesNotFit},
      {"past the right edge", Bitmap{.width = 10, .height = 10}.Bytes(), 311, 0, kBitmapDoesNotFit},
      {"past the bottom edge", Bitmap{.width = 10, .height = 10}.Bytes(), 0, 191, kBitmapDoesNotFit},
  };
  for (const auto& c : cases) {
    SetMode13(true);
    EXPECT_EQ(Show(c.bytes, c.x, c.y), c.result) << c.what;
    EXPECT_TRUE(ScreenUntouched()) << c.what;
  }
}

// A file cut short is never painted: the fields or rows it lacks would be
// whatever the reads left behind. Its size field agrees with the cut file.
TEST_F(BitmapTest, FilesThatEndEarlyAreRefusedWithMinus4) {
  auto cut = [](std::string bytes, size_t size) {
    bytes.resize(size);
    const auto field = int32_t(size);
    if (size >= 6) std::memcpy(&bytes[2], &field, 4);
    return bytes;
  };
  const std::string good = Bitmap{.width = 8, .height = 8}.Bytes();
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"header of 30 bytes", cut(good, 30)},
      {"header of 53 bytes", cut(good, 53)},
      {"palette cut short", cut(good, 54 + 500)},
      {"no pixel rows", cut(good, 1078)},
      {"half the rows", cut(good, 1078 + 4 * 8)},
      {"last row one byte short", cut(good, good.size() - 1)},
      {"pixel data beyond the end",
       [] {
         Bitmap b{.offset = 1078};
         std::string s = b.Bytes();
         const int32_t far = 1 << 30;
         std::memcpy(&s[10], &far, 4);
         return s;
       }()},
      {"negative pixel data offset",
       [] {
         std::string s = Bitmap{}.Bytes();
         const int32_t negative = -54;
         std::memcpy(&s[10], &negative, 4);
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SetMode13(true);
    EXPECT_EQ(Show(c.bytes), kBitmapSizeDiffers) << c.what;
    EXPECT_TRUE(ScreenUntouched()) << c.what;
  }
}

TEST_F(BitmapTest, MissingFileGivesTheFileLayersCode) {
  BitmapError result = 99;
  G13SHOWB("NONE.BMP", 0, 0, result);
  EXPECT_EQ(result, pc::dos::kFileNotFound);
  EXPECT_TRUE(ScreenUntouched());
}

// The picture lands where the placement says, bottom row first in the file,
// the padding of each row skipped, the palette loaded as 6-bit values.
TEST_F(BitmapTest, Placements) {
  const struct {
    const char* what;
    Bitmap bitmap;
    int16_t x, y;
  } cases[] = {
      {"fills the screen", Bitmap{.width = 320, .height = 200}, 0, 0},
      {"1 pixel wide: 3 of every 4 bytes skipped", Bitmap{.width = 1, .height = 5}, 7, 9},
      {"3 wide", Bitmap{.width = 3, .height = 2}, 317, 198},
      {"palette read whatever the colours declared",
       Bitmap{.width = 5, .height = 4, .offset = 1078 + 40, .coloursUsed = 2}, 10, 10},
      {"pixel data inside the palette", Bitmap{.width = 8, .height = 200, .offset = 54 + 16}, 0, 0},
      {"cut at the left and top", Bitmap{.width = 30, .height = 20}, -10, -5},
  };
  for (const auto& c : cases) {
    SetMode13(true);
    const std::string bytes = c.bitmap.Bytes();
    ASSERT_EQ(Show(bytes, c.x, c.y), 0) << c.what;
    const int w = c.bitmap.width, h = c.bitmap.height;
    // The pixel data may overlap the palette: the file's bytes are the truth.
    auto fileByte = [&](int px, int py) {
      return uint8_t(bytes[size_t(c.bitmap.offset + (h - 1 - py) * c.bitmap.RowLength() + px)]);
    };
    int wrong = 0;
    for (int y = 0; y < kMode13Height; ++y) {
      for (int x = 0; x < kMode13Width; ++x) {
        const int px = x - c.x, py = y - c.y;
        const bool inside = px >= 0 && px < w && py >= 0 && py < h;
        wrong += m_.video().PixelAt(x, y) != (inside ? fileByte(px, py) : 0);
      }
    }
    EXPECT_EQ(wrong, 0) << c.what;
    for (int i = 0; i < 256; ++i) {
      auto component = [&](int k) { return uint8_t(uint8_t(bytes[size_t(54 + i * 4 + k)]) / 4); };
      EXPECT_EQ(m_.video().colourRegister(i), (pc::Rgb{component(2), component(1), component(0)}))
          << c.what << " register " << i;
    }
    EXPECT_EQ(DrawColour, fileByte(w - 1, 0)) << c.what;  // the last pixel painted: the top row's last
    EXPECT_EQ(BackColour, 0) << c.what;
  }
}

TEST_F(BitmapTest, TheFirstRowInTheFileIsTheBottomRow) {
  Bitmap b{.width = 320, .height = 200};
  b.pixel = [](int, int y) { return uint8_t(y == 199 ? 7 : (y == 0 ? 9 : 1)); };
  ASSERT_EQ(Show(b.Bytes()), 0);
  EXPECT_EQ(m_.video().PixelAt(0, 199), 7);
  EXPECT_EQ(m_.video().PixelAt(319, 0), 9);
}

// A read error part-way stops the painting with the file layer's code; the
// rows already painted stay, and so does the palette.
TEST_F(BitmapTest, AReadErrorPartWayLeavesTheRowsPainted) {
  Bitmap b{.width = 8, .height = 10};
  dir_.Write("PIC.BMP", b.Bytes());
  m_.pc().handleFiles().SetBadSpot("PIC.BMP", 1078 + 4 * 8 + 3);  // inside the fifth row
  BitmapError result = 99;
  G13SHOWB("PIC.BMP", 0, 0, result);
  EXPECT_EQ(result, kFileCriticalBase + pc::dos::kDataError);
  EXPECT_EQ(m_.pc().handleFiles().openCount(), 0);
  for (int y = 0; y < 10; ++y) {
    const bool painted = y >= 6;  // the four bottom rows
    EXPECT_EQ(m_.video().PixelAt(3, y), painted ? b.pixel(3, y) : 0) << y;
  }
  EXPECT_EQ(m_.video().colourRegister(5), (pc::Rgb{uint8_t(Bitmap::Red(5) / 4), uint8_t(Bitmap::Green(5) / 4), 1}));
}

// The call runs to its end before a fired help key acts.
TEST_F(BitmapTest, TheHelpKeyWaitsForThePictureToFinish) {
  dir_.Write("PIC.BMP", Bitmap{.width = 320, .height = 200}.Bytes());
  m_.pc().keyboard().ArmHelp();
  m_.pc().keyboard().Push(pc::keys::kF1);
  BitmapError result = 99;
  G13SHOWB("PIC.BMP", 0, 0, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(m_.pc().handleFiles().openCount(), 0);
  EXPECT_THROW(m_.pc().keyboard().Read(), pc::HelpKeyPressed);
}

}  // namespace
