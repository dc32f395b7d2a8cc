// The program's screens on the common 80x24 terminal: each shows its 25 rows
// but one, in order, with the cursor where it was.

#include <gtest/gtest.h>

#include "front/terminal/cells/frame_builder.h"
#include "recording_painter.h"
#include "support/program_run.h"

namespace {

using front::CursorPlacement;
using front::FrameBuilder;
using front_testing::RecordingPainter;
using testing_support::HeadlessPc;
using testing_support::RunProgramOn;
using testing_support::TempDir;

// The screen as a terminal of `rows` x 80 shows it, from scratch.
struct Shown {
  Shown(pc::Video& video, int rows) : builder(front::TerminalProfile{}), painter(rows, 80) {
    builder.Resize(rows, 80);
    builder.Present(video, painter);
  }
  CursorPlacement cursor() const { return painter.frames.back().cursor; }
  FrameBuilder builder;
  RecordingPainter painter;
};

struct FoldCase {
  const char* screen;
  const char* keys;
  int hidden;     // the row left out (1-based)
  int cursorRow;  // where the terminal shows the cursor (1-based), 0 when hidden
};

TEST(FoldedScreensTest, EveryScreenShowsItsRowsButOneInOrder) {
  const FoldCase cases[] = {
      {"main menu", "", 25, 23},
      {"chart", "51", 25, 22},
      {"bell-curve graph", "41{Enter}", 25, 24},
      {"grid", "1", 24, 0},
      {"test-number listing", "2{Enter}", 1, 23},
      {"overdue numbers", "7", 25, 0},
      {"viewer's file choice", "3", 25, 17},
      {"viewer", "31", 24, 0},
      {"farewell window", "8{Esc}", 24, 0},
      {"farewell screen", "8{Esc}x", 25, 1},
  };
  TempDir dir;
  dir.Install();
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(c.screen);
    HeadlessPc m(dir.path());
    m.Type(c.keys);
    RunProgramOn(m);
    Shown whole(m.video(), 25), folded(m.video(), 24);
    const front::RowFoldChoice fold = folded.builder.folded();
    EXPECT_EQ(fold.row + 1, c.hidden);
    EXPECT_FALSE(fold.holdsSomething);  // every screen has a row to spare: no gap to mark
    for (int row = 0; row < 24; ++row) {
      const int source = row + 1 < c.hidden ? row : row + 1;
      for (int col = 0; col < 80; ++col)
        ASSERT_EQ(folded.painter.At(row, col), whole.painter.At(source, col)) << row << "," << col;
    }
    const CursorPlacement cursor = whole.cursor();
    if (c.cursorRow == 0) {
      EXPECT_EQ(folded.cursor(), CursorPlacement{});
    } else {
      EXPECT_EQ(folded.cursor(), (CursorPlacement{cursor.shape, c.cursorRow - 1, cursor.col}));
    }
  }
}

TEST(FoldedScreensTest, TheLogoPictureIsDrawnInTwentyFourRowsWithItsTexts) {
  TempDir dir;
  dir.Install();
  dir.Install({"DrawLogo.BMP"});
  HeadlessPc m(dir.path());
  RunProgramOn(m);
  ASSERT_EQ(m.video().mode(), pc::VideoMode::kVga320);
  Shown folded(m.video(), 24);
  EXPECT_EQ(folded.builder.folded().row, -1);
  const std::u32string keys = folded.painter.Cells(23);
  EXPECT_NE(keys.find(U"<space> change numbers"), std::u32string::npos) << folded.painter.Row(23);
  EXPECT_NE(keys.find(U"<enter> menu"), std::u32string::npos) << folded.painter.Row(23);
  int numbers = 0;  // the quick pick's six, each on its ball
  for (int row = 0; row < 23; ++row) {
    const std::u32string cells = folded.painter.Cells(row);
    for (size_t i = 0; i < cells.size(); ++i)
      numbers +=
          cells[i] >= U'0' && cells[i] <= U'9' && (i + 1 == cells.size() || cells[i + 1] < U'0' || cells[i + 1] > U'9');
  }
  EXPECT_EQ(numbers, 6);
}

}  // namespace
