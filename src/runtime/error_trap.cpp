#include "runtime/error_trap.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/missing_files.h"
#include "runtime/screen_choices.h"
#include "runtime/shared_state.h"
#include "runtime/version.h"

namespace drawstat {

namespace {
void PrintLines(std::initializer_list<const char*> lines) {
  pc::Console& con = pc::Machine().console();
  for (const char* line : lines) con.PrintLine(line);
}

// A line as rows of the screen, broken at blanks where it is wider.
void PrintWrapped(const std::string& line) {
  constexpr size_t kWidth = 80;
  std::string_view rest = line;
  while (rest.size() > kWidth) {
    size_t cut = rest.substr(0, kWidth + 1).rfind(' ');
    if (cut == std::string_view::npos || cut == 0) cut = kWidth;
    pc::Machine().console().PrintLine(std::string(rest.substr(0, cut)));
    rest = rest.substr(cut);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  pc::Machine().console().PrintLine(std::string(rest));
}

// Reads VersionText, which ErrorTrap sets before it prints this line.
std::string VersionLine() { return "This is DrawStat version " + VersionText; }

// Waits for the key a message asks for. A run that ends there instead (its
// keys run out, a signal) still says what the message said, on standard
// error once the screen is gone.
void AwaitKey(void (*wait)(), const std::string& said) {
  OfferAnyKey();
  try {
    wait();
  } catch (pc::ProgramEnd& end) {
    if (end.message.empty()) end.message = said;
    throw;
  }
}
}  // namespace

void ErrorTrap(int16_t kind, const std::string& detail) {
  pc::Pc& m = pc::Machine();
  pc::Console& con = m.console();
  PrinterAbort = PrinterReply::kGoOn;
  VersionText = kVersion;
  const bool printer = kind == pc::kDeviceFault || kind == pc::kOutOfPaper;
  // From a fatal failure there is no way back: F1 is an ordinary key again,
  // and the message may use the whole screen whatever band the screen had set.
  if (!printer) {
    m.keyboard().DisarmHelp();
    con.LiftRegion();
  }
  if (m.video().graphics()) m.video().SetMode(pc::VideoMode::kText80);
  con.SetColour(7, 0);

  std::string plain = detail;  // the line for standard error
  switch (kind) {
    case pc::kDeviceFault:
    case pc::kOutOfPaper:
      con.PrintLine(kind == pc::kDeviceFault ? "Turn the printer on and press any key to continue."
                                             : "Printer is out of paper - add paper and press any key to continue.");
      AwaitKey(WaitKey,
               kind == pc::kDeviceFault
                   ? "the printer is off or not ready (the file or device of --printer, or lp, takes no printout)"
                   : "the printer is out of paper (the disk of the --printer file is full)");
      if (LastKey == "\x1b") PrinterAbort = PrinterReply::kAbort;
      return;
    case pc::kOutOfMemory:
      con.ClearScreen();
      PrintLines({"An error has occured that indicates that there is not enough memory.",
                  "Try using upper memory to load most files."});
      break;
    case pc::kOutOfStringSpace:
      con.ClearScreen();
      PrintLines({"An error has occured that indicates that you are out of string space.",
                  "If you re-run DRAWSTAT, it should clear the problem if not, try rebooting.",
                  "See DRAWSTAT.doc for information on who to contact for updated version."});
      break;
    case pc::kBadFileNameOrNumber:
    case pc::kFileNotFound:
      con.ClearScreen();
      if (m.video().graphics()) m.video().SetMode(pc::VideoMode::kText80);
      m.video().SetPaletteColour(0, 7);
      con.SetColour(14, 6);
      con.ClearScreen();
      con.Locate(10, 1);
      PrintLines({"All files for DRAWSTAT must be in the same directory and that directory",
                  "must be in path or you must move to that directory before running DRAWSTAT.", "",
                  "Please make the necessary corrections and re-run DRAWSTAT."});
      plain = MissingFilesLine(detail);
      break;
    case pc::kTooManyFiles:
      m.files().CloseAll();
      con.ClearScreen();
      con.PrintLine(VersionLine());
      PrintLines({"Make sure that you have the latest version of DrawStat.", "",
                  "An error has occurred that shows that there are to many files open.",
                  "Drawstat uses about fifteen files for data storage.", "",
                  "Make sure that your config.sys file in your default directory has",
                  "FILES = 20. You may have to increase it to 30 if you have TSR's running", "that have files open.",
                  "You will need to use a text editor to change your config.sys file",
                  "and then REBOOT your computer for the change to take effect."});
      break;
    default:
      con.ClearScreen();
      con.PrintLine(VersionLine());
      PrintLines({"Make sure that you have the latest version of DrawStat.", "",
                  "An error has occurred that shows that something in your system setup is not",
                  "compatible with this program. Please write down any information about the",
                  "error such as type of error, line number and address at which the error", "occured.", ""});
      break;
  }
  // The DOS text asks for what it cannot show; below it, the line that
  // standard error gets after the end says what failed, where it is known.
  if (!plain.empty()) PrintWrapped(plain);
  ErrorExit(plain.empty() ? "error " + std::to_string(kind) : plain);
}

void ErrorExit(const std::string& message) {
  pc::Pc& m = pc::Machine();
  PrintLines({"", "Thank You for trying DRAWSTAT,", ""});
  m.console().Print("                       Press any key to exit");
  // If the run ends during this wait, the exception leaves from here with the message in place,
  // and the screen steps below are skipped.
  AwaitKey(PauseForKey, message);
  ScreenSetup();
  m.console().ClearScreen();
  // Status 1: a script sees that the run ended on a failure.
  throw pc::ProgramEnd{pc::ProgramEnd::kFailed, 0, message};
}

}  // namespace drawstat
