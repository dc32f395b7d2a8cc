/*
 * Draws framed windows cell by cell and prints wrapped, scrolling text inside the last one. One
 * Facility object holds the colour and frame for the next window, the page bounds and a ring of
 * window records. SetViewW records a window and draws it, PrintLastW works out its inside from the
 * record, and CloseLastW puts back saved cells and steps to the previous record. PrintInto does
 * the work for both print calls and keeps the window cursor up to date.
 */
#include "ui/text_windows.h"

#include <algorithm>
#include <utility>

#include "pc/pc.h"
#include "runtime/checked_table.h"
#include "runtime/program_start.h"
#include "runtime/shared_state.h"

namespace drawstat {

namespace {
// Each set reads as three rows of three, so SetViewW adds 0, 3 or 6 for the row and 0, 1 or 2 for
// the column.
constexpr FrameSet kFrames[4] = {
    {32, 32, 32, 32, 32, 32, 32, 32, 32},          // 0: a filled box
    {218, 196, 191, 179, 32, 179, 192, 196, 217},  // 1: single line
    {201, 205, 187, 186, 32, 186, 200, 205, 188},  // 2: double line
    {213, 205, 184, 179, 32, 179, 212, 205, 190},  // 3: double across, single down
};
constexpr FrameSet kCustomFrame = {42, 42, 42, 42, 32, 42, 42, 42, 42};

struct Area {
  int top, left, bottom, right;
};

// row and col point at variables owned elsewhere, which must outlive their use here. SetViewW
// steps slot before it records, so the first window takes slot 1.
struct Facility {
  uint8_t attr = 2;
  uint8_t style = 2;
  FrameSet custom = kCustomFrame;
  Area page{1, 1, 25, 80};
  int16_t* row = &WindowRow;
  int16_t* col = &WindowCol;
  Table<WindowRecord, 0, kWindowRingSize - 1> ring;
  uint8_t slot = 0;
};
Facility view;

const AtProgramStart reset([] { view = Facility{}; });
// The screen set-up lives below this layer; it reaches InitView through this.
const bool bound = (BindInitView(&InitView), true);

const FrameSet& Frame(int style) { return style == 4 ? view.custom : kFrames[style]; }

// The low four bits are the foreground, the next three the background, bit 7 the flag. Attribute
// 78 splits into 14 on 4.
void Put(int row, int col, uint8_t ch, uint8_t attr) {
  pc::Machine().video().WriteChar(row, col, ch, attr & 15, (attr >> 4) & 7, (attr & 128) != 0);
}

// Each row of the area takes the contents of the row below; the bottom row
// becomes blanks.
void ScrollUp(const Area& a, uint8_t attr) {
  const pc::Video& video = pc::Machine().video();
  // Top to bottom, so that each row is read before it is overwritten; the other way the bottom row
  // would be copied all the way up.
  for (int row = a.top; row < a.bottom; ++row)
    for (int col = a.left; col <= a.right; ++col) {
      const pc::Cell below = video.CellAt(row + 1, col);
      Put(row, col, below.ch, below.attr);
    }
  for (int col = a.left; col <= a.right; ++col) Put(a.bottom, col, ' ', attr);
}

// The stored position may lie outside the screen and is kept as it is: PrintInto uses a row below
// the area to mark a scroll still to come. Only the display's cursor is clamped.
void MoveCursor(int row, int col) {
  *view.row = int16_t(row);
  *view.col = int16_t(col);
  pc::Video& video = pc::Machine().video();
  video.SetCursorPosition(std::clamp(row, 1, video.rows()), std::clamp(col, 1, video.columns()));
}

// Starts at the stored cursor, pulled into the area if needed, and cuts at the right edge without
// regard to words. Only a final line feed or carriage return counts as a line end; one inside the
// text is written as a character.
void PrintInto(const Area& a, uint8_t attr, std::string_view text) {
  if (a.top > a.bottom || a.left > a.right) return;  // a frame with no room inside
  int row = *view.row, col = *view.col;
  if (row < a.top) row = a.top;
  if (col < a.left) {
    col = a.left;
  } else if (col > a.right) {
    col = a.left;
    ++row;
  }
  int freeLines = 0;
  if (row > a.bottom) {
    row = a.bottom;
  } else {
    // Counts the rows from this one to the bottom, both included. Inside a frame on rows 7 to 18,
    // a cursor at row 8 gives 10. Zero means that each piece scrolls before it is written.
    freeLines = a.bottom - row + 1;
  }
  char lineEnd = 0;
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    lineEnd = text.back();
    text.remove_suffix(1);
  }

  // The first piece runs from the start column to the right edge, the
  // others across the whole width. An empty text is one empty piece, so that
  // it too makes room at the bottom.
  int pieceStart = col, pieceEnd = col;
  for (bool first = true;; first = false) {
    // Fifty characters from the left edge of a 43-column area make pieces of 43 and 7.
    const size_t room = size_t(first ? a.right - col + 1 : a.right - a.left + 1);
    const std::string_view piece = text.substr(0, room);
    text.remove_prefix(piece.size());
    if (freeLines == 0) ScrollUp(a, attr);
    pieceStart = col;
    for (char c : piece) Put(row, col++, uint8_t(c), attr);
    pieceEnd = col;
    if (text.empty()) break;
    // On the last free row the count falls to 0 and row stays, so the next piece scrolls first.
    if (freeLines > 0 && --freeLines > 0) ++row;
    col = a.left;
  }

  if (!lineEnd) {
    // Without a line end the cursor returns to the start of the last piece, so the next print
    // writes over it.
    col = pieceStart;
  } else {
    for (int c = pieceEnd; c <= a.right; ++c) Put(row, c, ' ', attr);
    col = a.left;
    // With a row left below, just move down. Otherwise a line feed puts the scroll off until the
    // next print, so ten lines fill ten rows without losing the first, while a carriage return
    // scrolls at once.
    if (freeLines > 1) {
      ++row;
    } else if (lineEnd == '\n') {
      row = a.bottom + 1;  // the next print scrolls before it writes
    } else {
      ScrollUp(a, attr);
      row = a.bottom;
    }
  }
  MoveCursor(row, col);
}
}  // namespace

void InitView(int16_t& row, int16_t& col) {
  view.row = &row;
  view.col = &col;
  row = col = 1;
  view.attr = 2;
  const pc::Video& video = pc::Machine().video();
  const int rows = GetAdapter() >= 2 ? video.rows() : 25;
  view.page = Area{1, 1, rows, video.columns()};
}

int GetAdapter() {
  const pc::Video& video = pc::Machine().video();
  // The first test that matches decides, so these are ordered from the highest result down.
  if (std::optional<uint8_t> code = video.QueryDisplayCombination(); code && (*code == 7 || *code == 8)) return 3;
  if (video.QueryEgaMonochrome()) return 2;
  return video.ColourCrtc() ? 1 : 0;
}

// SetViewColor(20, 1) gives 16 + 4 + 128 = 148. A background above 7 would spill into bit 7.
void SetViewColor(int fg, int bg) { view.attr = uint8_t(bg * 16 + fg % 16 + (fg >= 16 ? 128 : 0)); }

// Any other style is ignored, which keeps the index in Frame within its four sets.
void SetViewFrame(int style) {
  if (style >= 0 && style <= 4) view.style = uint8_t(style);
}

void SetViewFrameChars(std::string_view chars) {
  if (chars.size() == view.custom.size()) std::copy(chars.begin(), chars.end(), view.custom.begin());
}

void ClearViewPage() {
  const Area& p = view.page;
  for (int row = p.top; row <= p.bottom; ++row)
    for (int col = p.left; col <= p.right; ++col) Put(row, col, ' ', view.attr);
  MoveCursor(1, 1);
}

// Corners may come in either order or lie off the page: they are clamped, then swapped, so there
// is at least one row and one column. The window cursor is not moved.
void SetViewW(SaveArea* save, int top, int left, int bottom, int right) {
  const Area& p = view.page;
  top = std::clamp(top, p.top, p.bottom);
  bottom = std::clamp(bottom, p.top, p.bottom);
  left = std::clamp(left, p.left, p.right);
  right = std::clamp(right, p.left, p.right);
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  const int rows = bottom - top + 1, columns = right - left + 1;

  // No overflow check: the eleventh window takes the record of the first.
  view.slot = uint8_t((view.slot + 1) % kWindowRingSize);
  // The values follow the member order of WindowRecord: right, bottom, left, top. The save pointer
  // is kept, so that area must live until CloseLastW.
  view.ring[view.slot] =
      WindowRecord{int16_t(right), int16_t(bottom), int16_t(left), int16_t(top), save, view.attr, view.style, 0, 15,
                   uint8_t(left),  uint8_t(top)};
  // Must come before the drawing, which overwrites these cells.
  if (save) {
    const pc::Video& video = pc::Machine().video();
    save->clear();
    for (int row = top; row <= bottom; ++row)
      for (int col = left; col <= right; ++col) save->push_back(video.CellAt(row, col));
  }

  const FrameSet& f = Frame(view.style);
  for (int r = 0; r < rows; ++r) {
    // A window of one row gets only the top edge, and one of one column only the left.
    const int part = r == 0 ? 0 : (r == rows - 1 ? 6 : 3);  // top, bottom or middle row of the set
    const int row = top + r;
    Put(row, left, f[part], view.attr);
    if (columns < 2) continue;
    for (int col = left + 1; col < right; ++col) Put(row, col, f[part + 1], view.attr);
    Put(row, right, f[part + 2], view.attr);
  }
}

void PrintLastW(std::string_view text) {
  const WindowRecord& w = view.ring[view.slot];
  // Style 0 has no edge to spare, so text may fill the whole window. Otherwise columns 18 to 62
  // leave 19 to 61. The frame style comes from the record, but the colour is the current one.
  const int inset = w.Border != 0 ? 1 : 0;
  PrintInto(Area{w.TR + inset, w.LC + inset, w.BR - inset, w.RC - inset}, view.attr, text);
}

void PrintViewAt(std::string_view text, int attr, int row, int col) {
  *view.row = int16_t(row);
  *view.col = int16_t(col);
  PrintInto(view.page, uint8_t(attr), text);
}

// A window opened without a save area stays on the screen; only its record is given up.
void CloseLastW() {
  const WindowRecord& w = view.ring[view.slot];
  if (w.Segment) {
    const int columns = w.RC - w.LC + 1;
    const size_t cells = std::min(w.Segment->size(), size_t(columns) * size_t(w.BR - w.TR + 1));
    for (size_t i = 0; i < cells; ++i) {
      const pc::Cell cell = (*w.Segment)[i];
      Put(w.TR + int(i) / columns, w.LC + int(i) % columns, cell.ch, cell.attr);
    }
  }
  // Adding the ring size less one steps back without going negative: slot 0 goes to 9.
  view.slot = uint8_t((view.slot + kWindowRingSize - 1) % kWindowRingSize);
}

uint8_t ViewAttribute() { return view.attr; }
int ViewFrameStyle() { return view.style; }
int CurrentWindowSlot() { return view.slot; }
const WindowRecord& WindowSlot(int slot) { return view.ring[slot % kWindowRingSize]; }

}  // namespace drawstat
