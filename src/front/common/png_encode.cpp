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
SharedLibrary library{"libpng16.so.16"};
LibraryFunction<decltype(::png_create_info_struct)> create_info_struct{library, "png_create_info_struct"};
LibraryFunction<decltype(::png_create_write_struct)> create_write_struct{library, "png_create_write_struct"};
LibraryFunction<decltype(::png_destroy_write_struct)> destroy_write_struct{library, "png_destroy_write_struct"};
LibraryFunction<decltype(::png_error)> error{library, "png_error"};
LibraryFunction<decltype(::png_get_io_ptr)> get_io_ptr{library, "png_get_io_ptr"};
LibraryFunction<decltype(::png_set_IHDR)> set_IHDR{library, "png_set_IHDR"};
LibraryFunction<decltype(::png_set_longjmp_fn)> set_longjmp_fn{library, "png_set_longjmp_fn"};
LibraryFunction<decltype(::png_set_write_fn)> set_write_fn{library, "png_set_write_fn"};
LibraryFunction<decltype(::png_write_end)> write_end{library, "png_write_end"};
LibraryFunction<decltype(::png_write_info)> write_info{library, "png_write_info"};
LibraryFunction<decltype(::png_write_row)> write_row{library, "png_write_row"};

bool Opened() {
  std::string why;  // no library: no picture, said by the caller
  return library.Open(why);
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
