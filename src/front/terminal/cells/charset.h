#pragma once
// The characters the user's locale can show, and their bytes. Screen glyphs
// are looked up here before they are sent; what the charset lacks is shown
// in another form (see glyph_forms.h).

#include <string>
#include <unordered_map>

namespace front {

class Charset {
 public:
  static Charset Utf8();   // every character
  static Charset Ascii();  // printable 7-bit characters only (the C locale)
  // The character set of the user's locale (LC_ALL, LC_CTYPE, LANG), for the
  // characters a screen can need. The program's own locale is left alone.
  static Charset OfLocale();

  bool utf8() const { return utf8_; }
  bool Has(char32_t u) const;
  // Appends the bytes of `u`; a character the charset lacks becomes '?'.
  void Append(std::string& out, char32_t u) const;

 private:
  bool utf8_ = false;
  std::unordered_map<char32_t, std::string> bytes_;  // beyond ASCII, when not UTF-8
};

}  // namespace front
