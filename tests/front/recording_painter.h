#pragma once
// A painter that keeps what it was sent, frame by frame, and the screen that
// results: for tests of the frame builder without a terminal.

#include <string>
#include <vector>

#include "front/common/cp437.h"
#include "front/terminal/cells/terminal_cell.h"

namespace front_testing {

struct PutCell {
  int row, col;
  front::TermCell cell;
};

struct PutGraphic {
  int row, col;  // -1 where the cursor was left as it was
  std::string bytes;
};

struct RecordedFrame {
  bool cleared = false;
  std::vector<PutCell> cells;
  std::vector<PutGraphic> graphics;
  front::CursorPlacement cursor;
};

class RecordingPainter : public front::Painter {
 public:
  RecordingPainter(int rows, int columns) : rows_(rows), columns_(columns), screen_(size_t(rows) * columns) {}
  // The terminal's size changed.
  void Resize(int rows, int columns) {
    rows_ = rows, columns_ = columns;
    screen_.assign(size_t(rows) * columns, front::TermCell{});
  }
  // As a terminal that erases in the colour set.
  front::TermCell Clear(const front::TermCell& blank) override {
    current_.cleared = true;
    screen_.assign(screen_.size(), blank);
    return blank;
  }
  void Put(int row, int col, const front::TermCell& cell) override {
    current_.cells.push_back({row, col, cell});
    screen_.at(size_t(row) * columns_ + col) = cell;
  }
  void PlaceCursor(const front::CursorPlacement& cursor) override { current_.cursor = cursor; }
  void Graphic(int row, int col, std::string_view bytes) override {
    current_.graphics.push_back({row, col, std::string(bytes)});
  }
  void Flush() override {
    frames.push_back(current_);
    current_ = {};
  }

  const front::TermCell& At(int row, int col) const { return screen_.at(size_t(row) * columns_ + col); }
  // The characters of a row from `col`, as UTF-8; line-drawing letters as they are.
  std::string Text(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length; ++c) front::AppendUtf8(out, At(row, c).ch);
    return out;
  }
  std::string Row(int row) const { return Text(row, 0, columns_); }
  // The characters of a row, one a cell.
  std::u32string Cells(int row) const {
    std::u32string out;
    for (int c = 0; c < columns_; ++c) out += At(row, c).ch;
    return out;
  }

  std::vector<RecordedFrame> frames;

 private:
  int rows_, columns_;
  std::vector<front::TermCell> screen_;
  RecordedFrame current_;
};

}  // namespace front_testing
