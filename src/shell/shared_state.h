#pragma once
// The module-wide variables of the program's shell, shared by its screens.

#include <cstdint>
#include <string>

namespace drawstat {

extern std::string DisplayMode;   // "", "GRAPH" or "CHART"
extern std::string VersionText;   // "4.4 for DOS"
extern int16_t CursorRow, CursorCol;
extern std::string CenterText;
extern int16_t WindowRow, WindowCol;  // the window facility's text cursor
extern std::string LastKey;       // the key last read by WaitKey
extern int16_t DisplayClass;      // 1 MDA .. 6 VGA
extern std::string PrinterAbort;  // "" or "Abort"

// Screen helpers used across the program.
void PrintCentered();       // CenterText at (CursorRow, centred column)
void SaveCursor();
void RestoreCursor();
void PauseForKey();         // waits for a key and drops it
void WaitKey();             // waits for a key, leaves it in LastKey
void ShowTitleHeader();
void ScreenSetup();
void TextModeColours(int fg, int bg);  // text mode (if not already), colours, cleared screen

}  // namespace drawstat
