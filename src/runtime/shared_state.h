#pragma once
// The module-wide variables of the program's shell, shared by its screens.

#include <cstdint>
#include <string>

namespace drawstat {

// How the analysis menus show a selection: DisplayMode is kNone on the main
// menu, kGraph after item 4 and kChart after item 5.
enum class AnalysisView : uint8_t { kNone, kGraph, kChart };
extern AnalysisView DisplayMode;
// "GRAPH", "CHART", or empty text for kNone.
const char* ViewName(AnalysisView view);
extern std::string VersionText;  // kVersion once the program has started
extern int16_t CursorRow, CursorCol;
extern std::string CenterText;
extern int16_t WindowRow, WindowCol;  // the window facility's text cursor
extern std::string LastKey;           // the key last read by WaitKey
extern int16_t DisplayClass;          // 1 MDA .. 6 VGA
// The answer to the last printer message: kAbort after Esc.
enum class PrinterReply : uint8_t { kGoOn, kAbort };
extern PrinterReply PrinterAbort;

// Screen helpers used across the program.
void PrintCentered();  // CenterText at (CursorRow, centred column)
void SaveCursor();
void RestoreCursor();
void PauseForKey();  // waits for a key and drops it
void WaitKey();      // waits for a key, leaves it in LastKey
void ShowTitleHeader();
void ScreenSetup();
// The window facility, a layer above, hands its InitView to ScreenSetup here.
void BindInitView(void (*initView)(int16_t& row, int16_t& col));
void TextModeColours(int fg, int bg);  // text mode (if not already), colours, cleared screen

}  // namespace drawstat
