#pragma once
// Fixed-width fields of the screens.

#include <string>

namespace drawstat {

// `value` right-aligned in `width` columns; a wider value keeps all its
// digits and takes the room it needs.
inline std::string RightAligned(long value, size_t width) {
  std::string text = std::to_string(value);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace drawstat
