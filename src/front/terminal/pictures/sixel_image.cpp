#include "front/terminal/pictures/sixel_image.h"

#ifdef DRAWSTAT_SIXEL
#include <sixel.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "front/common/shared_library.h"
#endif

namespace front {

#ifdef DRAWSTAT_SIXEL

namespace {
// libsixel, opened when a terminal first asks which pictures it can show.
namespace libsixel {
SharedLibrary library{"libsixel.so.1"};
LibraryFunction<decltype(::sixel_dither_new)> dither_new{library, "sixel_dither_new"};
LibraryFunction<decltype(::sixel_dither_set_palette)> dither_set_palette{library, "sixel_dither_set_palette"};
LibraryFunction<decltype(::sixel_dither_set_pixelformat)> dither_set_pixelformat{library,
                                                                                 "sixel_dither_set_pixelformat"};
LibraryFunction<decltype(::sixel_dither_unref)> dither_unref{library, "sixel_dither_unref"};
LibraryFunction<decltype(::sixel_encode)> encode{library, "sixel_encode"};
LibraryFunction<decltype(::sixel_output_new)> output_new{library, "sixel_output_new"};
LibraryFunction<decltype(::sixel_output_unref)> output_unref{library, "sixel_output_unref"};

bool Opened() {
  std::string why;  // no library: no sixel pictures, as in a build without it
  return library.Open(why);
}
}  // namespace libsixel

int Append(char* data, int size, void* out) {
  static_cast<std::string*>(out)->append(data, size_t(size));
  return 0;
}

uint32_t At(const Picture& p, size_t i) {
  return uint32_t(p.rgb[i * 3]) << 16 | p.rgb[i * 3 + 1] << 8 | p.rgb[i * 3 + 2];
}

// The colour of `palette` nearest to `rgb`.
uint8_t Nearest(const std::vector<uint8_t>& palette, uint32_t rgb) {
  int best = 0, bestDistance = 1 << 30;
  for (size_t i = 0; i < palette.size() / 3; ++i) {
    const int dr = palette[i * 3] - int(rgb >> 16), dg = palette[i * 3 + 1] - int((rgb >> 8) & 255),
              db = palette[i * 3 + 2] - int(rgb & 255);
    if (const int d = dr * dr + dg * dg + db * db; d < bestDistance) best = int(i), bestDistance = d;
  }
  return uint8_t(best);
}
}  // namespace

bool SixelBuilt() { return libsixel::Opened(); }

std::string SixelImage(const Picture& picture) {
  if (!libsixel::Opened()) return {};
  const size_t count = size_t(picture.width) * picture.height;
  if (count == 0) return {};
  // The picture's colours as a palette, in the order they first come.
  std::vector<uint8_t> palette, indices(count);
  std::unordered_map<uint32_t, uint8_t> index;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t rgb = At(picture, i);
    auto found = index.find(rgb);
    if (found == index.end()) {
      // More colours than registers (black around 256 others): the nearest.
      const bool room = palette.size() / 3 < SIXEL_PALETTE_MAX;
      const uint8_t slot = room ? uint8_t(palette.size() / 3) : Nearest(palette, rgb);
      if (room) palette.insert(palette.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
      found = index.emplace(rgb, slot).first;
    }
    indices[i] = found->second;
  }
  const int colours = int(palette.size() / 3);
  palette.resize(size_t(std::max(colours, 2)) * 3);  // the encoder wants two at least

  std::string out;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  if (SIXEL_FAILED(libsixel::output_new(&output, Append, &out, nullptr))) return {};
  if (!SIXEL_FAILED(libsixel::dither_new(&dither, std::max(colours, 2), nullptr))) {
    libsixel::dither_set_palette(dither, palette.data());
    libsixel::dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    if (SIXEL_FAILED(libsixel::encode(indices.data(), picture.width, picture.height, 8, dither, output))) out.clear();
    libsixel::dither_unref(dither);
  } else {
    out.clear();
  }
  libsixel::output_unref(output);
  return out;
}

#else

bool SixelBuilt() { return false; }
std::string SixelImage(const Picture&) { return {}; }

#endif

}  // namespace front
