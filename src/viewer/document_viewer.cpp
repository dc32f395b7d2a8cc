#include "viewer/document_viewer.h"

#include <string_view>

#include "lowlevel/far_string_store.h"
#include "pc/pc.h"
#include "runtime/checked_table.h"
#include "runtime/program_start.h"
#include "runtime/screen_choices.h"
#include "runtime/shared_state.h"
#include "ui/text_windows.h"
#include "viewer/document_lines.h"
#include "viewer/document_print.h"

namespace drawstat {

std::string ViewerFileName;
int16_t LineCount = 0;
int16_t TopLine = 1;

namespace {
constexpr char kHelpFile[] = "Drawstat.hlp";
constexpr char kOrderForm[] = "Order.frm";
constexpr const char* kChoiceLines[] = {
    "",
    "",
    "         Select File to View",
    "",
    "      1. Drawstat.doc",
    "      2. Winngnos.txt",
    "      3. PreTest.txt",
    "      4. Drawstat.hlp",
    "      5. Order.frm",
    "",
    "                Select 1 thru 5 ",
};
constexpr int kFirstChoiceRow = 11;  // where "1. Drawstat.doc" lands in the window
constexpr const char* kChoices[] = {"Drawstat.doc", "Winngnos.txt", "Pretest.txt", kHelpFile, kOrderForm};
constexpr char kKeyLine[] = "     <PgDn> <PgUp> <Arrows> = Scroll     <P> = Print File     <Esc> = Exit";
constexpr int kShownLines = 23;

// Entry i holds the store handle of line i.
Table<StoreHandle, 1, kLineTableSize> LineTable;
// The line that stands for the part of the document not kept, or 0.
int16_t notShownAt = 0;

const AtProgramStart reset([] {
  ViewerFileName.clear();
  LineCount = 0;
  TopLine = 1;
  LineTable.fill(0);
  notShownAt = 0;
});

bool NamedByCaller() { return ViewerFileName == kHelpFile || ViewerFileName == kOrderForm; }

// Whatever way the viewer is left, also when the help key abandons it, the
// store's blocks go and the next entry starts with no document named.
struct LeaveGuard {
  ~LeaveGuard() {
    FarStoreRelease();
    ViewerFileName.clear();
  }
};

// The light-shade backdrop, grey on magenta.
void DrawBackdrop() {
  pc::Machine().console().ClearScreen();
  SetViewFrameChars(std::string(9, char(176)));
  SetViewFrame(4);
  ClearViewPage();
  SetViewColor(7, 5);
  SetViewW(nullptr, 1, 1, 25, 80);
}

// The file-choice window over its shadow. False when the user leaves with Esc.
bool ChooseFile() {
  pc::Console& con = pc::Machine().console();
  SetViewColor(0, 0);
  SetViewW(nullptr, 8, 19, 19, 63);
  SetViewFrame(2);
  SetViewColor(3, 1);
  SetViewW(nullptr, 7, 18, 18, 62);
  for (const char* line : kChoiceLines) PrintLastW(std::string(line) + "\n");
  PrintViewAt("Press Esc to Exit", 14, 19, 33);
  for (int i = 0; i < 5; ++i) OfferKey(kFirstChoiceRow + i, 19, 43, pc::Key::Char(uint8_t('1' + i)));
  OfferKey(19, 33, 17, pc::keys::kEsc);
  con.Locate(17, 50);
  for (;;) {
    WaitKey();
    if (LastKey == "\x1b") return false;
    if (LastKey.size() == 1 && LastKey[0] >= '1' && LastKey[0] <= '5') {
      ViewerFileName = kChoices[LastKey[0] - '1'];
      return true;
    }
  }
}

// The document's lines into the store. A document longer than the line
// table, or than the store can hold, shows what fits and then a line that
// says so; printing still prints all of it.
void LoadDocument() {
  pc::Pc& m = pc::Machine();
  m.console().SetColour(15, 5);
  m.console().Print("Loading File");
  CloseLastW();
  LineTable.fill(0);
  notShownAt = 0;
  FarStoreInit();
  pc::InputFile file = m.files().OpenInput(ViewerFileName);
  while (!file.AtEnd()) {
    const std::string line = ReadLineStart(file, kStoreMaxLength);
    StoreHandle handle = 0;
    const bool lastEntry = LineCount == kLineTableSize - 1;
    if ((lastEntry && !file.AtEnd()) || !FarStoreTryAdd(handle, line)) {
      notShownAt = ++LineCount;
      break;
    }
    LineTable[++LineCount] = handle;
  }
  file.Close();
}

std::string LineText(int line) {
  if (line == notShownAt) return kNotShownLine;
  if (line < 1 || line > kLineTableSize) return {};  // past the table: an empty row
  return FarStoreGet(LineTable[line]);
}

void Redraw() {
  pc::Pc& m = pc::Machine();
  if (TopLine > LineCount) {
    m.speaker().Play(kEndTune);
    TopLine = int16_t(LineCount - (kShownLines - 1));
  }
  if (TopLine < 1) TopLine = 1;
  m.console().ClearRegion();
  for (int line = TopLine; line < TopLine + kShownLines; ++line) m.console().PrintLine(LineText(line));
}

// Moves TopLine for a scroll key; false for any other key.
bool Scrolled(const std::string& key) {
  if (key.size() != 2 || key[0] != '\0') return false;
  switch (uint8_t(key[1])) {
    case 72: --TopLine; return true;                                         // Up
    case 80: ++TopLine; return true;                                         // Down
    case 73: TopLine = int16_t(TopLine - 20); return true;                   // PgUp
    case 81: TopLine = int16_t(TopLine + 20); return true;                   // PgDn
    case 71: TopLine = 1; return true;                                       // Home
    case 79: TopLine = int16_t(LineCount - (kShownLines - 1)); return true;  // End
    default: return false;
  }
}

enum class Next { kLeave, kChooseAgain };

Next ViewText(bool chosen) {
  pc::Console& con = pc::Machine().console();
  con.ClearScreen();
  con.SetColour(14, 5);
  con.Locate(25, 1);
  con.ShowCursor(false);
  con.Print(kKeyLine);
  OfferLabels(25, 1, kKeyLine,
              {{"<PgDn>", pc::keys::kPgDn},
               {"<PgUp>", pc::keys::kPgUp},
               {"<P> = Print File", pc::Key::Char('p')},
               {"<Esc> = Exit", pc::keys::kEsc}});
  con.SetRegion(1, 24);  // row 25 keeps the key line
  con.SetColour(15, 5);
  TopLine = 1;
  Redraw();
  for (;;) {
    WaitKey();
    if (Scrolled(LastKey)) {
      Redraw();
    } else if (LastKey == "\x1b") {
      ViewerFileName.clear();
      if (!chosen) return Next::kLeave;
      FarStoreRelease();
      return Next::kChooseAgain;
    } else if (LastKey == "p" || LastKey == "P") {
      PrintDocument();
      ViewerFileName.clear();
      return Next::kLeave;
    }
  }
}
}  // namespace

void ViewDocument() {
  pc::Pc& m = pc::Machine();
  LeaveGuard guard;
  for (;;) {
    LineCount = 0;
    DrawBackdrop();
    // A file chosen in the window goes back to the window on Esc; the help
    // document and the order form go back to the caller.
    const bool chosen = !NamedByCaller();
    if (chosen && !ChooseFile()) break;
    LoadDocument();
    if (ViewText(chosen) == Next::kLeave) break;
  }
  m.console().LiftRegion();
  m.files().CloseAll();
}

void ShowHelpFile() {
  ViewerFileName = kHelpFile;
  ViewDocument();
}

void ShowOrderForm() {
  ViewerFileName = kOrderForm;
  ViewDocument();
}

}  // namespace drawstat
