#include "viewer/document_print.h"

#include <string>

#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/error_trap.h"
#include "runtime/screen_choices.h"
#include "runtime/shared_state.h"
#include "viewer/document_lines.h"
#include "viewer/document_viewer.h"

namespace drawstat {

namespace {
// A long line goes to the printer in pieces of whole printed lines, so that
// it prints exactly as it would whole.
constexpr size_t kPrintPiece = size_t(pc::Printer::kWidth) * 100;

// A printer fault goes to the trap, which returns after its message and key.
bool Faulted(int16_t fault) {
  if (fault == 0) return false;
  ErrorTrap(fault);
  return true;
}

bool Aborted() { return PrinterAbort == PrinterReply::kAbort; }

// A job cut short by the help key ends with what it has; the answer to it
// no longer matters.
struct JobGuard {
  pc::Printer& printer;
  ~JobGuard() { printer.Close(); }
};

void PrintLines() {
  pc::Pc& m = pc::Machine();
  pc::Printer& printer = m.printer();
  JobGuard guard{printer};
  m.files().CloseAll();
  if (Faulted(printer.Open()) && Aborted()) return;
  pc::InputFile file = m.files().OpenInput(ViewerFileName);
  std::string piece;
  while (!file.AtEnd()) {
    // A line that failed is not printed again, nor the rest of it.
    bool ended = false, failed = false;
    while (!ended) {
      ended = ReadLinePiece(file, piece, kPrintPiece);
      if (!failed) failed = Faulted(printer.PrintLine(piece));
      if (Aborted()) break;
    }
    if (Aborted()) break;
  }
  file.Close();
  m.files().CloseAll();
  Faulted(printer.Close());
}
}  // namespace

constexpr char kReady[] = "Make sure printer is turned on and has paper (press enter when ready).";

void PrintDocument() {
  pc::Console& con = pc::Machine().console();
  con.SetColour(15, 14);
  con.Locate(15, 1);
  con.Print(kReady);
  OfferLabels(15, 1, kReady, {{"(press enter when ready)", pc::keys::kEnter}});
  for (;;) {
    WaitKey();
    PrinterAbort = PrinterReply::kGoOn;
    if (LastKey == "\x1b") return;
    if (LastKey == "\r") break;
  }
  PrintLines();
}

}  // namespace drawstat
