#pragma once
// Text from outside (a file's heading, a path, an argument) as a terminal
// only shows it: each control character (C0, DEL, and C1 whether a raw byte
// or in UTF-8) becomes '?', so that it cannot move the cursor, retitle or
// recolour the terminal it is written to.

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// The length of the UTF-8 sequence that `text` starts with and its code
// point; 0 where it starts with none (overlong forms and surrogates included).
inline size_t Utf8Sequence(std::string_view text, char32_t& point) {
  if (text.empty()) return 0;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (length == 0 || text.size() < length || lead >= 0xF5) return 0;
  point = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    point = (point << 6) | (byte(i) & 0x3F);
  }
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

// Other bytes that are not UTF-8 (a code page's letters) stay as they are,
// or become '?' (XML cannot hold them).
enum class NotUtf8 { kKept, kReplaced };
// LF and CR stay in a text of lines, and become '?' in a one-line message.
enum class LineEnds { kKept, kReplaced };

// Gives `sink` the text as it may be shown, piece by piece (std::string_view),
// without making a copy of it.
template <class Sink>
void ForEachPrintable(std::string_view text, Sink&& sink, NotUtf8 invalid = NotUtf8::kKept,
                      LineEnds lineEnds = LineEnds::kKept) {
  constexpr std::string_view kShown = "?";
  size_t kept = 0;  // the start of the bytes that go as they are
  const auto replace = [&](size_t at, size_t length) {
    if (at > kept) sink(text.substr(kept, at - kept));
    sink(kShown);
    kept = at + length;
  };
  for (size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
      const bool lineEnd = c == '\n' || c == '\r';
      if ((c < 0x20 && !(lineEnd && lineEnds == LineEnds::kKept)) || c == 0x7F) replace(at, 1);
      ++at;
      continue;
    }
    char32_t point = 0;
    if (const size_t length = Utf8Sequence(text.substr(at), point)) {
      if (point <= 0x9F) replace(at, length);
      at += length;
      continue;
    }
    if (c <= 0x9F || invalid == NotUtf8::kReplaced) replace(at, 1);
    ++at;
  }
  if (kept < text.size()) sink(text.substr(kept));
}

inline std::string Printable(std::string_view text, NotUtf8 invalid = NotUtf8::kKept,
                             LineEnds lineEnds = LineEnds::kKept) {
  std::string out;
  out.reserve(text.size());
  ForEachPrintable(
      text, [&](std::string_view piece) { out += piece; }, invalid, lineEnds);
  return out;
}

}  // namespace base
