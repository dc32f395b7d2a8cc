#include "front/terminal/cells/cell_compose.h"

#include <utility>

namespace front {

TermCell ComposeCell(const GlyphForm& form, pc::Rgb fg, pc::Rgb bg, bool blink, const TerminalProfile& profile) {
  if (form.reverse) std::swap(fg, bg);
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
