#pragma once
// Test support: the pictures a terminal would show for the bytes it is
// sent, read with this reader's own idea of the protocols. It follows the
// cursor (CUP), the kitty graphics protocol (transmit and place with a=T,
// chunks, PNG or RGB data, offsets in the cell, deletion by image id) and
// sixel images drawn at the cursor; ED 2 erases sixel pixels, as xterm does.
// Text is not drawn: the canvas holds pictures only, black elsewhere.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb8&) const = default;
};

struct Canvas {
  int width = 0, height = 0;
  std::vector<Rgb8> pixels;
  Rgb8 At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// A kitty image as placed: where its top left is, in pixels.
struct KittyImage {
  int x = 0, y = 0;
  Canvas pixels;
};

struct SixelDrawn {
  int x = 0, y = 0;  // top left, in pixels
  int width = 0, height = 0;
  int bandsHeight = 0;  // the height its bands of six rows reach
};

class PictureReplay {
 public:
  PictureReplay(int rows, int columns, int cellWidth, int cellHeight);

  // Bytes as the terminal gets them.
  void Feed(std::string_view bytes);
  // The cursor to a cell (0-based), as a recorded painter reports it.
  void MoveTo(int row, int col) { row_ = row, col_ = col; }

  // Sixel pixels with the kitty images on top.
  Canvas Shown() const;
  const std::map<uint32_t, KittyImage>& kittyImages() const { return images_; }
  int kittyCommands() const { return kittyCommands_; }  // a=T and a=d commands read
  const std::vector<SixelDrawn>& sixels() const { return sixels_; }
  // What was wrong with the bytes, empty if nothing.
  const std::string& error() const { return error_; }

 private:
  void Kitty(std::string_view body);
  void Sixel(std::string_view body);
  void Csi(std::string_view body, char final);

  int cellWidth_, cellHeight_;
  int row_ = 0, col_ = 0;
  Canvas sixelPixels_;
  std::map<uint32_t, KittyImage> images_;
  std::map<std::string, std::string> chunkKeys_;  // of a transmission in chunks
  std::string chunkData_;
  bool chunking_ = false;
  int kittyCommands_ = 0;
  std::vector<SixelDrawn> sixels_;
  std::string pending_;
  std::string error_;
};

// A PNG file's pixels (empty canvas when it is not one).
Canvas DecodePng(std::string_view bytes);
Canvas ReadPngFile(const std::string& path);
// --png of the screen the keys lead to, from a headless run of `program` in
// a folder of its own with the logo picture installed, the clock at `clock`.
Canvas PngAfter(const std::string& program, const std::string& keys, int clock = 3600);
std::string DecodeBase64(std::string_view text);

// The mean absolute difference of the components (0..255) between `picture`
// and the `canvas` region at x0, y0 that shows it enlarged by sx, sy.
double MeanError(const Canvas& canvas, int x0, int y0, int sx, int sy, const Canvas& picture);

}  // namespace testing_support
