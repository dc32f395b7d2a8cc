#pragma once
// The data-load screen of the first chart or graph request, its progress
// bar, and the loading message of every request.

#include <cstdint>
#include <string_view>

namespace drawstat {

// The tally cube for a request: built with the data-load screen on the
// first request of a run, and again after a load that did not finish.
void LoadTallyCube();

// The banner and the text of Drawstat.asp on the 640x480 screen.
void ShowDataLoadScreen();
// The grey frame of the bar.
void DrawProgressFrame();
// One progress step: the red bar grows while the frame is up, up to its right end.
void AdvanceProgressBar();
extern int16_t ProgressBarEnd;

// The selection's caption centred on row 2 of a cleared text screen and
// "Loading Data, Please Wait" on row 10.
void ShowLoadingMessage(std::string_view caption);

}  // namespace drawstat
