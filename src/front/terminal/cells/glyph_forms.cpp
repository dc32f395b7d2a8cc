#include "front/terminal/cells/glyph_forms.h"

#include <string_view>

#include "front/common/cp437.h"
#include "front/terminal/cells/block_mosaic.h"

namespace front {

namespace {
// ASCII stand-ins for the glyphs of the control range and the upper half.
constexpr std::string_view kLowAscii = " @@*****#o#oodd*><|!PS_|^v><L-^v";
constexpr std::string_view kHighAscii =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--//!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpEsutOOOd8oen"
    "=+><()/~o..vn2# ";
static_assert(kLowAscii.size() == 32 && kHighAscii.size() == 128);

char AsciiStandIn(uint8_t ch) {
  if (ch < 32) return kLowAscii[ch];
  if (ch == 127) return '^';
  if (ch > 127) return kHighAscii[ch - 128];
  return char(ch);
}

// The VT100 line-drawing letter for a glyph, or 0.
char LineDrawingLetter(uint8_t ch) {
  switch (ch) {
    case 4: return '`';
    case 7:
    case 249:
    case 250: return '~';
    case 24: return '-';
    case 25: return '.';
    case 26: return '+';
    case 27: return ',';
    case 156: return '}';
    case 176:
    case 177:
    case 178: return 'a';
    case 179:
    case 186: return 'x';
    case 196:
    case 205: return 'q';
    case 180:
    case 181:
    case 182:
    case 185: return 'u';
    case 195:
    case 198:
    case 199:
    case 204: return 't';
    case 193:
    case 202:
    case 207:
    case 208: return 'v';
    case 194:
    case 203:
    case 209:
    case 210: return 'w';
    case 197:
    case 206:
    case 215:
    case 216: return 'n';
    case 183:
    case 184:
    case 187:
    case 191: return 'k';
    case 188:
    case 189:
    case 190:
    case 217: return 'j';
    case 192:
    case 200:
    case 211:
    case 212: return 'm';
    case 201:
    case 213:
    case 214:
    case 218: return 'l';
    case 227: return '{';
    case 241: return 'g';
    case 242: return 'z';
    case 243: return 'y';
    case 248: return 'f';
    default: return 0;
  }
}

GlyphForm Drawing(char letter) { return {char32_t(letter), true, false, false}; }
}  // namespace

GlyphForm FormOf(uint8_t ch, const TerminalProfile& profile) {
  const char32_t u = Cp437ToUnicode(ch);
  if (profile.charset.Has(u)) return {u};
  if (ch >= 219 && ch <= 223) return {U' ', false, true};  // the block's colour is the cell's
  if (const char letter = LineDrawingLetter(ch); letter && profile.HasLineDrawing(letter)) return Drawing(letter);
  return {char32_t(AsciiStandIn(ch))};
}

GlyphForm FormOfMosaic(int shape, const TerminalProfile& profile) {
  char32_t glyph = MosaicGlyph(shape);
  const bool underline = MosaicUnderline(shape);
  if (underline && !profile.underline) return {0};
  if (profile.linuxConsole) glyph = LinuxConsoleGlyph(glyph);
  if (profile.charset.Has(glyph)) return {glyph, false, false, underline};
  auto drawing = [&](char letter) -> GlyphForm {
    if (!profile.HasLineDrawing(letter)) return {0};
    return {char32_t(letter), true, false, underline};
  };
  switch (glyph) {
    case U'\u2595':
    case U'\u258F':
    case U'\u2502':  // one-eighth columns: a line
      if (profile.HasLineDrawing('x')) return drawing('x');
      return {U'|', false, false, underline};
    case U'\u2581':  // the bottom eighth: the underline
      return profile.underline ? GlyphForm{U' ', false, false, true} : GlyphForm{U'_'};
    case U'\u2594': return drawing('o');  // scan line 1
    case U'\u2592':
    case U'\u259A':
    case U'\u259E': return drawing('a');  // checker board
    default: return {0};
  }
}

uint32_t MosaicShapesFor(const TerminalProfile& profile) {
  uint32_t shapes = 0;
  for (int shape = 0; shape < kMosaicShapes; ++shape)
    if (FormOfMosaic(shape, profile).ch != 0) shapes |= 1u << shape;
  return shapes;
}

}  // namespace front
