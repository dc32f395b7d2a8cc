// The quit sequence: the order form, the farewell window, and the end.

#include <string>

#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/screen_choices.h"
#include "runtime/shared_state.h"
#include "shell/program.h"
#include "ui/text_windows.h"
#include "viewer/document_viewer.h"

namespace drawstat {

namespace {
// Lines 3, 4 and 6 to 10 of the window: at most 43 characters, its width.
constexpr const char* kAboutLines[] = {
    "  Statistics of the Texas Lotto 6 of 50,",  "  drawing by drawing since November 1992.",
    "  Every drawing is new: the past does not", "  change the odds of the next one, and",
    "  every number has the same chance.",       "  The manual is Drawstat.doc; the form to",
    "  ask for the current data is Order.frm.",
};

void ShowFarewell() {
  pc::Console& con = pc::Machine().console();
  SetViewFrame(2);
  ClearViewPage();
  SetViewColor(5, 1);
  SetViewW(nullptr, 1, 1, 25, 80);
  SetViewColor(0, 0);  // the shadow
  SetViewW(nullptr, 8, 19, 19, 63);
  SetViewFrame(2);
  SetViewColor(14, 4);
  SetViewW(nullptr, 7, 18, 18, 62);
  const std::string lines[] = {
      "      Drawstat",
      "      Version " + VersionText,
      kAboutLines[0],
      kAboutLines[1],
      " ",
      kAboutLines[2],
      kAboutLines[3],
      kAboutLines[4],
      kAboutLines[5],
      kAboutLines[6],
  };
  for (const std::string& line : lines) PrintLastW(line + "\n");
  con.SetColour(5, 0);
  con.Locate(19, 30);
  con.Print("Press any key to quit");
  OfferAnyKey();
}
}  // namespace

void QuitProgram() {
  pc::Pc& m = pc::Machine();
  pc::Console& con = m.console();
  con.ClearScreen();
  m.video().SetPaletteColour(0, 0);
  ShowOrderForm();
  // From here on F1 is neither help nor the key that ends the program.
  m.keyboard().DisarmHelp();
  ShowFarewell();
  while (m.keyboard().Wait() == pc::keys::kF1) {
  }
  TextModeColours(15, 1);
  con.Locate(1, 1);
  con.SetCursor(true, 1, 8);
  throw pc::ProgramEnd{0};
}

}  // namespace drawstat
