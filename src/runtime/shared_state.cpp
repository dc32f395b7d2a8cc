/*
 * Holds the variables the screens share and the screen helpers that work on them. PrintCentered,
 * SaveCursor and RestoreCursor pass positions through CursorRow and CursorCol, while WaitKey
 * leaves its key in LastKey. The registered reset puts the shared variables back to their initial
 * values for a new run. ScreenSetup prepares the video mode and the window cursor, through a hook
 * when one is bound.
 */
#include "runtime/shared_state.h"

#include "pc/pc.h"
#include "runtime/basic.h"
#include "runtime/program_start.h"

namespace drawstat {

AnalysisView DisplayMode = AnalysisView::kNone;
std::string VersionText;
int16_t CursorRow = 0, CursorCol = 0;
std::string CenterText;
int16_t WindowRow = 1, WindowCol = 1;
std::string LastKey;
int16_t DisplayClass = 0;
PrinterReply PrinterAbort = PrinterReply::kGoOn;

namespace {
void (*initViewHook)(int16_t&, int16_t&) = nullptr;

// initViewHook is not reset, so a function bound once stays bound over later runs.
const AtProgramStart reset([] {
  DisplayMode = AnalysisView::kNone;
  VersionText.clear();
  CursorRow = CursorCol = 0;
  CenterText.clear();
  WindowRow = WindowCol = 1;
  LastKey.clear();
  DisplayClass = 0;
  PrinterAbort = PrinterReply::kGoOn;
});

struct TitleLine {
  const char* text;
  int row;
};
constexpr TitleLine kTitle[] = {
    {"**************** TEXAS LOTTERY ****************", 2},
    {"THIS PROGRAM READS THE WINNING AND TEST LOTTO NUMBERS", 4},
    {"AND DISPLAYS HOW OFTEN THOSE SAME NUMBERS COME UP.", 5},
    {"SELECT ONE OF THE FOLLOWING METHODS", 8},
};
}  // namespace

const char* ViewName(AnalysisView view) {
  switch (view) {
    case AnalysisView::kGraph: return "GRAPH";
    case AnalysisView::kChart: return "CHART";
    case AnalysisView::kNone: break;
  }
  return "";
}

// Needs CenterText and CursorRow set beforehand. It overwrites CursorCol, so a position kept by
// SaveCursor is lost once this has run.
void PrintCentered() {
  pc::Console& con = pc::Machine().console();
  CursorCol = int16_t(CentredColumn(CenterText.size()));
  con.Locate(CursorRow, CursorCol);
  con.Print(CenterText);
}

void SaveCursor() {
  pc::Console& con = pc::Machine().console();
  CursorRow = int16_t(con.row());
  CursorCol = int16_t(con.col());
}

void RestoreCursor() { pc::Machine().console().Locate(CursorRow, CursorCol); }

void PauseForKey() { pc::Machine().keyboard().Wait(); }

void WaitKey() {
  // LastKey is empty during the wait, so an earlier key cannot be taken for the new one.
  LastKey.clear();
  LastKey = pc::Machine().keyboard().Wait().Text();
}

void TextModeColours(int fg, int bg) {
  pc::Pc& m = pc::Machine();
  if (m.video().graphics()) m.video().SetMode(pc::VideoMode::kText80);
  // Text mode means the whole screen again, also when the mode was already
  // text: a screen left by the help key may still limit printing to a band.
  m.console().LiftRegion();
  m.console().SetColour(fg, bg);
  m.console().ClearScreen();
}

void ShowTitleHeader() {
  pc::Console& con = pc::Machine().console();
  TextModeColours(14, 6);
  for (const TitleLine& line : kTitle) {
    con.Locate(line.row, CentredColumn(std::char_traits<char>::length(line.text)));
    con.PrintLine(line.text);
  }
  if (DisplayMode != AnalysisView::kNone) {
    CenterText = std::string("FOR USING ") + ViewName(DisplayMode);
    // Row 9 lies just under the last title line, which is on row 8.
    CursorRow = 9;
    PrintCentered();
  }
}

void ScreenSetup() {
  pc::Pc& m = pc::Machine();
  m.video().ResetPalette();
  m.video().SetMode(pc::VideoMode::kText80);
  m.video().SetMode(pc::VideoMode::kText40);
  m.video().SetMode(pc::VideoMode::kText80);
  m.console().SetCursor(true, 5, 7);
  if (initViewHook) {
    // The hook receives references, so what it assigns becomes the window cursor directly.
    initViewHook(WindowRow, WindowCol);
  } else {
    WindowRow = WindowCol = 1;
  }
}

void BindInitView(void (*initView)(int16_t& row, int16_t& col)) { initViewHook = initView; }

}  // namespace drawstat
