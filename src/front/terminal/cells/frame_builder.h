#pragma once
// The PC's screen as terminal cells, and what of it to send. Pure: it reads
// the video state and hands the cells that differ from what the terminal
// shows (its shadow) to a Painter, so that it is tested without a terminal.
//
// The PC's screen sits in the middle of a larger terminal; rows beyond a
// shorter one (the 30-row mode in 25 rows) are cut off. Text modes show
// their cells; 640-wide graphics modes show each cell's written text, else a
// block mosaic of its pixels; the 320x200 mode is a half-block picture with
// its texts as characters (vga320_view.h). On 24 rows a 25-row screen leaves
// one row out (row_fold.h), and the 320x200 picture is drawn in 24 rows.
// Where the terminal takes pictures, graphics modes are pictures instead
// (picture_view.h) over blank cells. Below 80x24 a notice takes the
// screen's place.

#include <cstdint>
#include <utility>
#include <vector>

#include "front/terminal/cells/row_fold.h"
#include "front/terminal/cells/terminal_cell.h"
#include "front/terminal/cells/terminal_profile.h"
#include "front/terminal/pictures/picture_view.h"
#include "pc/video.h"

namespace front {

class FrameBuilder {
 public:
  static constexpr int kNeedColumns = 80, kNeedRows = 24;

  explicit FrameBuilder(TerminalProfile profile);

  // The terminal's size (and in pixels, where known); its contents are
  // unknown afterwards.
  void Resize(int rows, int columns, int widthPixels = 0, int heightPixels = 0);
  // Graphics modes as pictures by `protocol`, with what the terminal said.
  void StartPictures(PictureProtocol protocol, const TerminalReplies& replies) { pictures_.Start(protocol, replies); }
  // Leaving the screen: the bytes that take pictures away.
  std::string LeavePictures() { return pictures_.Leave(); }
  // The same bytes, kept for a crash to send.
  std::string LeavePicturesText() const { return pictures_.LeaveText(); }
  // The terminal's 16 colours are the VGA's from now on (terminal_palette.h).
  void UseVgaPalette();
  // The terminal's contents are unknown (it was used by others meanwhile).
  void Forget() { shownKnown_ = false; }
  bool tooSmall() const { return columns_ < kNeedColumns || rows_ < kNeedRows; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const TerminalProfile& profile() const { return profile_; }

  // Sends one frame: the cells that changed since the last one, then the
  // cursor, then Flush. Sends nothing at all (and returns false) when the
  // terminal already shows the screen.
  bool Present(pc::Video& video, Painter& painter);

  // What the terminal shows after the last frame (0-based).
  const TermCell& shown(int row, int col) const { return shown_[size_t(row) * columns_ + col]; }
  // The row of the PC's screen (0-based) that the last frame left out, -1
  // when none; whether that row held something (its gap is marked).
  RowFoldChoice folded() const { return fold_; }

 private:
  bool ClearingIsShorter(const TermCell& blank) const;
  struct Geometry {
    pc::VideoMode mode = pc::VideoMode::kText80;
    int rows = 0, columns = 0, scale = 1;  // of the canvas, in terminal cells
    bool operator==(const Geometry&) const = default;
  };
  Geometry GeometryFor(const pc::Video& video) const;
  void ComposeCanvas(const pc::Video& video);
  TermCell GraphicsCell(const pc::Video& video, int row, int col) const;
  std::pair<int, int> Origin() const;  // the terminal row and column of the canvas' first cell
  void ComposeFrame(const pc::Video& video);
  void ComposeNotice();
  void MarkGap(int top, int left);
  int CursorRow(const pc::Video& video) const;  // 0-based on the PC's screen, -1 when none shows
  void ComposePictureArea(const pc::Video& video);
  CursorPlacement Cursor(const pc::Video& video) const;

  TerminalProfile profile_;
  uint32_t mosaicShapes_;
  int rows_ = kNeedRows, columns_ = kNeedColumns;

  // The PC's screen as cells, recomposed where the video reports damage.
  Geometry geometry_;
  uint64_t modeSerial_ = ~uint64_t(0);
  bool canvasValid_ = false;
  std::vector<TermCell> canvas_;
  std::vector<uint8_t> stale_, damage_;  // per cell of the PC's text grid
  std::vector<uint8_t> changedRows_;     // rows of the canvas that the last composition changed
  RowFold rowFold_;
  RowFoldChoice fold_;

  std::vector<TermCell> frame_, shown_;  // the whole terminal
  bool shownKnown_ = false;
  CursorPlacement cursor_;
  bool cursorKnown_ = false;
  PictureView pictures_;
};

}  // namespace front
