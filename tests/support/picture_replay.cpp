#include "support/picture_replay.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "base/text.h"
#include "support/temp_dir.h"

namespace testing_support {

namespace {
constexpr char kEsc = '\x1b';

// An empty field takes the default, as omitted parameters do in escape sequences.
int Int(std::string_view text, int otherwise = 0) {
  if (text.empty()) return otherwise;
  return std::atoi(std::string(text).c_str());
}

Canvas Blank(int width, int height) {
  Canvas c;
  c.width = width, c.height = height;
  c.pixels.assign(size_t(width) * height, Rgb8{});
  return c;
}
}  // namespace

// Collects six bits per character and emits a byte once eight are there: the T and W of "TWFu"
// give 12 bits, of which the upper eight are 77, the letter M, and four stay for the next byte.
// Older bits shift out of the top unused, and fewer than eight left at the end are dropped.
std::string DecodeBase64(std::string_view text) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int v = c >= 'A' && c <= 'Z'   ? c - 'A'
            : c >= 'a' && c <= 'z' ? c - 'a' + 26
            : c >= '0' && c <= '9' ? c - '0' + 52
            : c == '+'             ? 62
            : c == '/'             ? 63
                                   : -1;
    if (v < 0) continue;  // padding
    bits = bits << 6 | uint32_t(v);
    if ((count += 6) >= 8) {
      count -= 8;
      out.push_back(char((bits >> count) & 255));
    }
  }
  return out;
}

Canvas DecodePng(std::string_view bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  // Asks libpng for three bytes per pixel whatever the file holds, which the copy below relies on.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  Canvas c = Blank(int(image.width), int(image.height));
  for (size_t i = 0; i < c.pixels.size(); ++i) c.pixels[i] = {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
  return c;
}

// A file that cannot be opened reads as no bytes and so gives an empty canvas.
Canvas ReadPngFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodePng(bytes);
}

Canvas PngAfter(const std::string& program, const std::string& keys, int clock) {
  TempDir dir;
  dir.Install();
  dir.Install({"DrawLogo.BMP"});
  // The shell changes folder first, so a relative program path would be looked up in the new
  // folder. Neither the program nor the keys may contain a single quote, which would end the
  // quoting.
  const std::string command = "cd '" + dir.path().string() + "' && '" + program +
                              "' --display=headless --clock=" + std::to_string(clock) + " --keys='" + keys +
                              "' --png=screen.png >/dev/null 2>&1";
  // The exit code sits in the high byte of the wait status: 768 >> 8 is 3, the code for keys that
  // ran out.
  EXPECT_EQ(std::system(command.c_str()) >> 8, 3) << "the keys did not run out: " << keys;
  return ReadPngFile((dir.path() / "screen.png").string());
}

double MeanError(const Canvas& canvas, int x0, int y0, int sx, int sy, const Canvas& picture) {
  if (picture.pixels.empty() || x0 < 0 || y0 < 0 || x0 + picture.width * sx > canvas.width ||
      y0 + picture.height * sy > canvas.height)
    return 1e9;
  double total = 0;
  for (int py = 0; py < picture.height; ++py)
    for (int px = 0; px < picture.width; ++px) {
      // Averages the sx by sy block that stands for one picture pixel, so dithering within a block
      // evens out: reds of 100 and 110 match a wanted 105 exactly.
      int r = 0, g = 0, b = 0;
      for (int j = 0; j < sy; ++j)
        for (int i = 0; i < sx; ++i) {
          const Rgb8 c = canvas.At(x0 + px * sx + i, y0 + py * sy + j);
          r += c.r, g += c.g, b += c.b;
        }
      const Rgb8 want = picture.At(px, py);
      const double n = sx * sy;
      total += std::abs(r / n - want.r) + std::abs(g / n - want.g) + std::abs(b / n - want.b);
    }
  return total / (3.0 * picture.width * picture.height);
}

PictureReplay::PictureReplay(int rows, int columns, int cellWidth, int cellHeight)
    : cellWidth_(cellWidth), cellHeight_(cellHeight) {
  sixelPixels_ = Blank(columns * cellWidth, rows * cellHeight);
}

// Sequences may be split anywhere between calls. An unfinished one stays in pending_ from its ESC
// on and is read again from there when more bytes have come.
void PictureReplay::Feed(std::string_view bytes) {
  pending_.append(bytes);
  size_t at = 0;
  while (at < pending_.size()) {
    const unsigned char c = static_cast<unsigned char>(pending_[at]);
    if (c != kEsc) {
      if (c == '\r') col_ = 0;
      if (c == '\n') ++row_;
      if (c == '\b' && col_ > 0) --col_;
      if (c >= 0x20 && (c < 0x80 || c >= 0xc0)) ++col_;  // a character (UTF-8: its first byte)
      ++at;
      continue;
    }
    if (at + 1 >= pending_.size()) break;
    const char kind = pending_[at + 1];
    if (kind == '[') {
      size_t j = at + 2;
      while (j < pending_.size() && !(pending_[j] >= 0x40 && pending_[j] <= 0x7e)) ++j;
      if (j >= pending_.size()) break;
      Csi(std::string_view(pending_).substr(at + 2, j - at - 2), pending_[j]);
      at = j + 1;
    } else if (kind == '_' || kind == 'P' || kind == ']' || kind == '^' || kind == 'X') {
      size_t end = at + 2;
      size_t length = 0;
      // The string ends at BEL, one byte, or at ESC and a backslash, two bytes. An ESC that is the
      // last byte so far does not count yet, so the whole string waits for the next call.
      for (; end < pending_.size(); ++end) {
        if (pending_[end] == '\a') {
          length = 1;
          break;
        }
        if (pending_[end] == kEsc && end + 1 < pending_.size() && pending_[end + 1] == '\\') {
          length = 2;
          break;
        }
      }
      if (length == 0) break;
      const std::string_view body = std::string_view(pending_).substr(at + 2, end - at - 2);
      // Other strings, such as window titles, are skipped whole, so their text does not move the
      // cursor.
      if (kind == '_' && !body.empty() && body[0] == 'G') Kitty(body.substr(1));
      if (kind == 'P') Sixel(body);
      at = end + length;
    } else {  // ESC, intermediates, final
      // For ESC ( B this steps over the bracket and takes B as the final byte.
      size_t j = at + 1;
      while (j < pending_.size() && pending_[j] >= 0x20 && pending_[j] <= 0x2f) ++j;
      if (j >= pending_.size()) break;
      at = j + 1;
    }
  }
  pending_.erase(0, at);
}

void PictureReplay::Csi(std::string_view body, char final) {
  const std::vector<std::string_view> params = base::Split(body, ';');
  if (final == 'H' || final == 'f') {
    row_ = Int(params[0], 1) - 1;
    col_ = params.size() > 1 ? Int(params[1], 1) - 1 : 0;
  } else if (final == 'J' && body == "2") {
    sixelPixels_ = Blank(sixelPixels_.width, sixelPixels_.height);
  }
}

void PictureReplay::Kitty(std::string_view body) {
  const size_t semicolon = body.find(';');
  const std::string_view control = body.substr(0, semicolon);
  const std::string_view payload = semicolon == body.npos ? std::string_view() : body.substr(semicolon + 1);
  std::map<std::string, std::string> keys;
  for (std::string_view pair : base::Split(control, ','))
    if (const size_t eq = pair.find('='); eq != pair.npos)
      keys[std::string(pair.substr(0, eq))] = std::string(pair.substr(eq + 1));
  if (chunking_) {
    chunkData_.append(payload);
    if (keys["m"] == "1") return;
    chunking_ = false;
    keys = chunkKeys_;
  } else {
    if (keys["a"] == "q") return;  // a query: asked, not shown
    if (keys["q"] != "2") error_ += "a kitty command that the terminal answers; ";
    if (keys["a"] == "d") {
      ++kittyCommands_;
      images_.erase(uint32_t(std::stoul(keys["i"])));
      return;
    }
    if (keys["a"] != "T") {
      error_ += "a kitty command other than a=T or a=d; ";
      return;
    }
    chunkData_ = std::string(payload);
    if (keys["m"] == "1") {
      chunking_ = true;
      chunkKeys_ = keys;
      return;
    }
  }
  ++kittyCommands_;
  if (keys["C"] != "1") error_ += "a kitty image that moves the cursor; ";
  const std::string data = DecodeBase64(chunkData_);
  KittyImage image;
  image.x = col_ * cellWidth_ + Int(keys["X"]);
  image.y = row_ * cellHeight_ + Int(keys["Y"]);
  if (Int(keys["X"]) >= cellWidth_ || Int(keys["Y"]) >= cellHeight_) error_ += "an offset beyond its cell; ";
  if (keys["f"] == "100") {
    image.pixels = DecodePng(data);
  } else if (keys["f"] == "24") {
    image.pixels = Blank(Int(keys["s"]), Int(keys["v"]));
    if (data.size() != image.pixels.pixels.size() * 3) error_ += "RGB data of the wrong size; ";
    for (size_t i = 0; i < image.pixels.pixels.size() && i * 3 + 2 < data.size(); ++i)
      image.pixels.pixels[i] = {uint8_t(data[i * 3]), uint8_t(data[i * 3 + 1]), uint8_t(data[i * 3 + 2])};
  }
  if (image.pixels.pixels.empty()) error_ += "a kitty image that does not decode; ";
  images_[uint32_t(std::stoul(keys["i"]))] = std::move(image);
}

void PictureReplay::Sixel(std::string_view body) {
  const size_t q = body.find('q');
  if (q == body.npos) return;
  std::map<int, Rgb8> registers;
  int colour = 0, x = 0, band = 0, lastBand = -1, widest = 0, rasterW = 0, rasterH = 0;
  // The image starts at the cursor's cell, and x and band count from there.
  const int ox = col_ * cellWidth_, oy = row_ * cellHeight_;
  auto number = [&](size_t& i) {
    int n = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') n = n * 10 + (body[i++] - '0');
    return n;
  };
  auto numbers = [&](size_t& i) {
    std::vector<int> out{number(i)};
    while (i < body.size() && body[i] == ';') ++i, out.push_back(number(i));
    return out;
  };
  // Paints a column of six pixels count times, with the lowest bit on top: bit 3 of band 2 is 15
  // rows below the origin. Clear bits leave what is there, so several colours can share a band.
  // Columns beyond the canvas are not painted but still count towards the width.
  auto paint = [&](int bits, int count) {
    for (int k = 0; k < count; ++k, ++x)
      for (int b = 0; b < 6; ++b) {
        if (!(bits & (1 << b))) continue;
        const int px = ox + x, py = oy + band * 6 + b;
        if (px < sixelPixels_.width && py < sixelPixels_.height)
          sixelPixels_.pixels[size_t(py) * sixelPixels_.width + px] = registers[colour];
      }
    widest = std::max(widest, x);
    // Only bands with a set bit count, so a line feed after the last band adds no height.
    if (bits) lastBand = std::max(lastBand, band);
  };
  for (size_t i = q + 1; i < body.size();) {
    const char c = body[i];
    if (c == '"') {
      const std::vector<int> r = numbers(++i);
      if (r.size() >= 4) rasterW = r[2], rasterH = r[3];
    } else if (c == '#') {
      const std::vector<int> p = numbers(++i);
      colour = p[0];
      // Five numbers define the register and select it, one alone just selects it.
      if (p.size() == 5) {
        if (p[1] != 2) error_ += "a sixel colour not in RGB; ";
        // Percent to 0..255, rounded: 50 gives 12800 / 100 = 128, and 100 gives 255.
        auto eight = [](int percent) { return uint8_t((percent * 255 + 50) / 100); };
        registers[colour] = {eight(p[2]), eight(p[3]), eight(p[4])};
      }
    } else if (c == '!') {
      const int count = number(++i);
      // In "!12~" the count is 12 and the tilde gives 63, all six bits.
      if (i < body.size()) paint(body[i++] - '?', count);
    } else if (c == '$') {
      // Back to the left edge of the same band, where the next colour can be laid in.
      x = 0, ++i;
    } else if (c == '-') {
      x = 0, ++band, ++i;
    } else if (c >= '?' && c <= '~') {
      paint(c - '?', 1), ++i;
    } else {
      ++i;
    }
  }
  // The height comes from the raster attributes alone and is 0 without them; the bands' height is
  // kept beside it for comparison.
  sixels_.push_back({ox, oy, std::max(rasterW, widest), rasterH, (lastBand + 1) * 6});
}

Canvas PictureReplay::Shown() const {
  Canvas out = sixelPixels_;
  // The map runs in order of id, so where images overlap the higher id is on top. Parts beyond the
  // right or bottom edge are cut off.
  for (const auto& [id, image] : images_)
    for (int y = 0; y < image.pixels.height; ++y)
      for (int x = 0; x < image.pixels.width; ++x)
        if (image.x + x < out.width && image.y + y < out.height)
          out.pixels[size_t(image.y + y) * out.width + image.x + x] = image.pixels.At(x, y);
  return out;
}

}  // namespace testing_support
