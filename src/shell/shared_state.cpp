/*
 * Holds the variables that the shell's screens share, and the helpers for centred text, the saved
 * cursor, key waits, the title header and text mode. Several helpers take their input from these
 * variables instead of parameters, so the order of calls matters. AtProgramStart objects register
 * reset functions while statics are built, and ResetProgramState runs them to give a run its
 * starting values.
 */
#include "shell/shared_state.h"

#include <vector>

#include "pc/pc.h"
#include "shell/basic.h"
#include "shell/program_start.h"

namespace drawstat {

std::string DisplayMode;
std::string VersionText;
int16_t CursorRow = 0, CursorCol = 0;
std::string CenterText;
int16_t WindowRow = 1, WindowCol = 1;
std::string LastKey;
int16_t DisplayClass = 0;
std::string PrinterAbort;

namespace {
// Repeats the initial values above. A new variable needs a line here too, or a second run in the
// same process would start with the old value.
const AtProgramStart reset([] {
  DisplayMode.clear();
  VersionText.clear();
  CursorRow = CursorCol = 0;
  CenterText.clear();
  WindowRow = WindowCol = 1;
  LastKey.clear();
  DisplayClass = 0;
  PrinterAbort.clear();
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

namespace {
std::vector<void (*)()>& Resets() {
  // A static inside a function is built on first use, so objects in other source files can
  // register before this file's own statics exist.
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

AtProgramStart::AtProgramStart(void (*resetModule)()) { Resets().push_back(resetModule); }

void ResetProgramState() {
  // The order across source files is not fixed, so no reset function may depend on another having
  // run.
  for (auto resetModule : Resets()) resetModule();
}

// Writes CursorCol, so a position kept by SaveCursor is lost if this runs before RestoreCursor.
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
  // Should Wait throw, LastKey is left empty and does not still hold the previous key.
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
  if (DisplayMode == "GRAPH" || DisplayMode == "CHART") {
    CenterText = "FOR USING " + DisplayMode;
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
  WindowRow = WindowCol = 1;
}

}  // namespace drawstat
