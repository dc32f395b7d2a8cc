// The picture as a PNG file, by libpng; apart from the rest of the picture
// code so that a build without libpng (the web's) can leave it out.

#include <png.h>

#include <new>

#include "front/common/screen_dump.h"
#include "front/common/shared_library.h"

namespace front {

namespace {
// libpng, opened for the first picture: most runs make none.
namespace libpng {
// clang-format off
#define DRAWSTAT_PNG_FUNCTIONS(X) \
  X(create_info_struct) \
  X(create_write_struct) \
  X(destroy_write_struct) \
  X(error) \
  X(get_io_ptr) \
  X(set_IHDR) \
  X(set_longjmp_fn) \
  X(set_write_fn) \
  X(write_end) \
  X(write_info) \
  X(write_row)
// clang-format on
#define DRAWSTAT_PNG_POINTER(name) decltype(&::png_##name) name = nullptr;
DRAWSTAT_PNG_FUNCTIONS(DRAWSTAT_PNG_POINTER)
#undef DRAWSTAT_PNG_POINTER

bool Opened() {
  static const bool opened = [] {
#define DRAWSTAT_PNG_ENTRY(name) {"png_" #name, reinterpret_cast<void**>(&name)},
    static const LibraryFunction functions[] = {DRAWSTAT_PNG_FUNCTIONS(DRAWSTAT_PNG_ENTRY)};
#undef DRAWSTAT_PNG_ENTRY
    std::string why;  // no library: no picture, said by the caller
    return OpenLibrary("libpng16.so.16", functions, why);
  }();
  return opened;
}
}  // namespace libpng
}  // namespace

std::string EncodePng(const Picture& picture) {
  if (!libpng::Opened()) return {};
  png_structp png = libpng::create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? libpng::create_info_struct(png) : nullptr;
  if (!info) {
    libpng::destroy_write_struct(&png, nullptr);
    return {};
  }
  std::string bytes;
  if (setjmp(*libpng::set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) {
    libpng::destroy_write_struct(&png, &info);
    return {};
  }
  // No exception may pass through libpng: too little memory is its error.
  libpng::set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep data, png_size_t n) {
        bool taken = true;
        try {
          static_cast<std::string*>(libpng::get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
        } catch (const std::bad_alloc&) {
          taken = false;
        }
        if (!taken) libpng::error(p, "out of memory");
      },
      [](png_structp) {});
  libpng::set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGB,
                   PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  libpng::write_info(png, info);
  for (int y = 0; y < picture.height; ++y) libpng::write_row(png, picture.rgb.data() + size_t(y) * picture.width * 3);
  libpng::write_end(png, nullptr);
  libpng::destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace front
