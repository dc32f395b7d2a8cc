#include "front/terminal/cells/cell_compose.h"

#include <utility>

namespace front {

namespace {
constexpr char32_t kFullBlock = U'\u2588';

bool IsBright(pc::Rgb c) { return (NearestStandard(c) & 8) != 0; }

// The block glyph that shows the other half in the foreground.
char32_t OtherHalf(char32_t ch) {
  switch (ch) {
    case U'\u2580': return U'\u2584';
    case U'\u2584': return U'\u2580';
    case U'\u258C': return U'\u2590';
    case U'\u2590': return U'\u258C';
    default: return 0;
  }
}

// Where a bright background cannot be had (8 colours and the terminal's own
// palette, the Linux console), a bright colour can still be the foreground:
// a cell of one bright colour becomes a full block in it, and a half block
// whose bright half is the background shows the other half instead.
void KeepBrightInTheForeground(GlyphForm& form, pc::Rgb& fg, pc::Rgb& bg, const TerminalProfile& profile) {
  if (form.lineDrawing || form.underline || BrightBackgrounds(profile) || !IsBright(bg)) return;
  const bool oneColour = form.ch == U' ' || (OtherHalf(form.ch) && NearestStandard(fg) == NearestStandard(bg));
  if (oneColour && profile.charset.Has(kFullBlock)) {
    form.ch = kFullBlock;
    fg = bg;
  } else if (const char32_t other = OtherHalf(form.ch); other && !IsBright(fg)) {
    form.ch = other;
    std::swap(fg, bg);
  }
}
}  // namespace

TermCell ComposeCell(GlyphForm form, pc::Rgb fg, pc::Rgb bg, bool blink, const TerminalProfile& profile) {
  if (form.reverse) std::swap(fg, bg);
  KeepBrightInTheForeground(form, fg, bg, profile);
  const CellColours colours = ChooseColours(fg, bg, profile);
  TermCell cell;
  cell.ch = form.ch;
  cell.lineDrawing = form.lineDrawing;
  cell.fg = colours.fg;
  cell.bg = colours.bg;
  if (colours.bold) cell.attrs |= kBold;
  if (blink && profile.blink) cell.attrs |= kBlink;
  if (form.underline) cell.attrs |= kUnderline;
  return cell;
}

}  // namespace front
