#include "front/terminal/cells/charset.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstring>
#include <cwchar>

#include "front/common/cp437.h"
#include "front/terminal/cells/block_mosaic.h"

namespace front {

namespace {
bool PrintableAscii(char32_t u) { return u >= 0x20 && u < 0x7F; }

// Every character the front end may send: the code page's glyphs, the
// mosaic's blocks, and the few of its own texts.
template <typename Visit>
void ForEachScreenCharacter(Visit visit) {
  for (int ch = 0; ch < 256; ++ch) visit(Cp437ToUnicode(uint8_t(ch)));
  for (int shape = 0; shape < kMosaicShapes; ++shape) visit(MosaicGlyph(shape));
  visit(U'\u00D7');  // the multiplication sign of "80×25"
}
}  // namespace

Charset Charset::Utf8() {
  Charset c;
  c.utf8_ = true;
  return c;
}

Charset Charset::Ascii() { return Charset{}; }

Charset Charset::OfLocale() {
  locale_t user = newlocale(LC_CTYPE_MASK, "", locale_t(0));
  if (user == locale_t(0)) return Ascii();
  const locale_t previous = uselocale(user);
  Charset c;
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
    c.utf8_ = true;
  } else {
    ForEachScreenCharacter([&](char32_t u) {
      if (PrintableAscii(u) || c.bytes_.count(u)) return;
      char buffer[MB_LEN_MAX];
      std::mbstate_t state{};
      const size_t n = std::wcrtomb(buffer, wchar_t(u), &state);
      if (n != size_t(-1) && n > 0 && wcwidth(wchar_t(u)) == 1) c.bytes_.emplace(u, std::string(buffer, n));
    });
  }
  uselocale(previous);
  freelocale(user);
  return c;
}

bool Charset::Has(char32_t u) const {
  if (PrintableAscii(u)) return true;
  if (utf8_) return u >= 0xA0 && u < 0x110000;
  return bytes_.count(u) != 0;
}

void Charset::Append(std::string& out, char32_t u) const {
  if (PrintableAscii(u)) {
    out.push_back(char(u));
  } else if (!Has(u)) {
    out.push_back('?');
  } else if (utf8_) {
    AppendUtf8(out, u);
  } else {
    out += bytes_.at(u);
  }
}

}  // namespace front
