#include "screens/data_load_screen.h"

#include <algorithm>
#include <chrono>

#include "data/data_files.h"
#include "data/tally_cube.h"
#include "pc/pc.h"
#include "runtime/basic.h"
#include "runtime/program_start.h"
#include "runtime/screen_choices.h"
#include "runtime/shared_state.h"

namespace drawstat {

int16_t ProgressBarEnd = 388;

namespace {
constexpr int kLeft = 390, kTop = 370, kRight = 560, kBottom = 390;
constexpr uint64_t kNoFrame = ~uint64_t(0);
// The screen tells what the data are (the sample's pre-tests are made up):
// it stays up about as long as the count took on the PCs of its day, the
// count's own time included, where today's count is over at once.
constexpr auto kLeastShown = std::chrono::seconds(2);
// The video mode in which the frame was drawn; a later mode switch takes it away.
uint64_t frameMode = kNoFrame;

const AtProgramStart reset([] {
  ProgressBarEnd = 388;
  frameMode = kNoFrame;
});
}  // namespace

void LoadTallyCube() {
  if (TallyCubeReady()) return;
  pc::Pc& m = pc::Machine();
  const pc::Clock::Moment shown = pc::Clock::Now();
  ShowDataLoadScreen();
  DrawProgressFrame();
  BuildTallyCube(AdvanceProgressBar);
  m.WaitUntil(shown + kLeastShown);
}

void ShowDataLoadScreen() {
  pc::Pc& m = pc::Machine();
  pc::Console& con = m.console();
  con.ClearScreen();
  m.video().SetMode(pc::VideoMode::kVga640x480);
  m.video().SetPaletteEntry(0, pc::Rgb{0, 0, 48});
  con.SetColour(15, 0);
  {
    pc::InputFile text = m.files().OpenInput("Drawstat.asp");
    while (!AtEndOfFile(text) && PrinterAbort != PrinterReply::kAbort) con.PrintLine(ReadLine(text));
  }
  con.PrintLine();
  con.PrintLine(" Please forgive the long data load, but as you will see,");
  con.Print(" it is time well spent. Thank you for waiting.");
  con.SetForeground(12);
  con.NewLine();
  for (int i = 0; i < 3; ++i) con.PrintLine();
  con.Print("           This DATA LOAD occures only one time during the program.");
}

void DrawProgressFrame() {
  pc::Video& video = pc::Machine().video();
  video.FillBox(kLeft, kTop, kRight, kBottom, 7);
  ProgressBarEnd = 388;
  frameMode = video.modeSerial();
}

void AdvanceProgressBar() {
  pc::Pc& m = pc::Machine();
  m.Step();  // the help key is noticed here even when the bar is full
  const int before = ProgressBarEnd;
  if (ProgressBarEnd < kRight) ProgressBarEnd = int16_t(ProgressBarEnd + 2);
  // The bar from the frame's left edge is red already up to `before`; only
  // the new strip is painted, which leaves the same picture.
  if (frameMode == m.video().modeSerial() && ProgressBarEnd > before) {
    m.video().FillBox(std::max(kLeft, before + 1), kTop, ProgressBarEnd, kBottom, 4);
    // The bar in words, by tenths.
    const int tenths = (ProgressBarEnd - (kLeft - 2)) * 10 / (kRight - (kLeft - 2));
    DescribeCells(kTop / 16 + 1, kLeft / 8 + 1, kBottom / 16 + 1, kRight / 8 + 1,
                  "Data load: " + std::to_string(tenths * 10) + " %");
  }
}

void ShowLoadingMessage(std::string_view caption) {
  pc::Pc& m = pc::Machine();
  pc::Console& con = m.console();
  if (m.video().mode() != pc::VideoMode::kText80) m.video().SetMode(pc::VideoMode::kText80);
  con.SetColour(14, 6);
  con.ClearScreen();
  con.Locate(2, CentredColumn(caption.size()));
  con.Print(caption);
  con.Locate(10, 1);
  con.Print("Loading Data,");
  con.SetForeground(17);
  con.Print(" Please Wait");
}

}  // namespace drawstat
