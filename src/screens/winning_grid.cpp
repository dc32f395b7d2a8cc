#include "screens/winning_grid.h"

#include <cstdint>
#include <string>

#include "base/text.h"
#include "data/winning_records.h"
#include "pc/key.h"
#include "pc/pc.h"
#include "runtime/basic.h"
#include "runtime/screen_choices.h"
#include "runtime/shared_state.h"
#include "screens/graph_screen.h"

namespace drawstat {

namespace {

constexpr int kRowsPerPage = 20;
constexpr int kFirstDrawingRow = 4;
constexpr int kLastListRow = 24;

constexpr int kColumnOffset = 11;  // number n sits in column n + 11
int NumberColumn(int number) { return number + kColumnOffset; }

// The box lines around the fifty number columns and the twenty drawing rows.
void DrawRuling() {
  pc::Video& video = pc::Machine().video();
  for (int k = 0; k <= 50; ++k) video.Line(87 + 8 * k, 7, 87 + 8 * k, 183, kGraphText);
  for (int k = 0; k <= 20; ++k) video.Line(1, 23 + 8 * k, 488, 23 + 8 * k, kGraphText);
}

void ShowHeadings() {
  pc::Console& con = pc::Machine().console();
  con.Locate(1, 20);
  con.Print("Past Texas Lotto Winning Numbers");
  con.Locate(2, 1);
  con.Print(" Date of");
  con.Locate(3, 1);
  con.Print(" Drawing");
  con.Locate(3, 67);
  con.Print("6 of 50");
}

// One drawing: its date at the cursor, then a block in the column of each
// number. Each block ends the line, so the next date goes on the next row.
void WriteDrawing(const std::string& record) {
  pc::Console& con = pc::Machine().console();
  const int row = con.row();
  con.SetColour(kGraphText, kGraphPaper);
  con.Print(WinningDate(record));
  std::string words = std::string(WinningDate(record)) + ":";
  for (const BallNumber& ball : DrawingNumbers(record)) words += " " + std::to_string(ball.number);
  DescribeCells(row, 1, row, NumberColumn(50), words);
  for (const BallNumber& ball : DrawingNumbers(record)) {
    con.SetColour(NumberColour(ball.number), kGraphPaper);
    con.Locate(row, NumberColumn(ball.number));
    con.PrintLine(std::string(1, kBlock));
  }
}

enum class PageKey { kDown, kUp, kEsc };

// Waits at a page end for Down, Up or Esc; every other key is ignored.
PageKey ReadPageKey() {
  for (;;) {
    WaitKey();
    if (LastKey == pc::keys::kDown.Text()) return PageKey::kDown;
    if (LastKey == pc::keys::kUp.Text()) return PageKey::kUp;
    if (LastKey == pc::keys::kEsc.Text()) return PageKey::kEsc;
  }
}

}  // namespace

void ShowWinningNumberGrid() {
  pc::Console& con = pc::Machine().console();
  OpenGraphScreen();
  ShowHeadings();
  LoadWinningRecords();
  CursorRow = 25;
  CenterText = "<Dn> <Up> <Arrows> = Scroll                             <Esc> = Exit";
  PrintCentered();
  OfferLabels(25, CursorCol, CenterText,
              {{"<Dn>", pc::keys::kDown}, {"<Up>", pc::keys::kUp}, {"<Esc> = Exit", pc::keys::kEsc}});
  ShowNumberDigits(2, kColumnOffset);
  con.SetColour(kGraphText, kGraphPaper);
  con.SetRegion(kFirstDrawingRow, kLastListRow);

  int16_t top = 0;
  for (;;) {
    if (top <= 0) top = 0;
    // Writing a row repaints its cells, ruling included, so the ruling is
    // restored before every row.
    DrawRuling();
    if (top == WinningRecordCount || RecordAt(top).empty()) {
      // End of the table: Esc leaves, as at a page end (a table of fewer
      // than twenty drawings has no page end); any other key starts the
      // listing again at the newest drawing.
      WaitKey();
      if (LastKey == pc::keys::kEsc.Text()) break;
      top = 0;
      con.ClearRegion();
      continue;
    }
    const std::string record(base::RightTrimmed(RecordAt(top)));
    ++top;
    WriteDrawing(record);
    if (top % kRowsPerPage != 0) continue;

    const PageKey key = ReadPageKey();
    if (key == PageKey::kEsc) break;
    if (key == PageKey::kUp) top = int16_t(top - 2 * kRowsPerPage);
    con.ClearRegion();
  }
  con.LiftRegion();
}

}  // namespace drawstat
