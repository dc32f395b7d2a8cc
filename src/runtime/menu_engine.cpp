#include "runtime/menu_engine.h"

#include "pc/pc.h"
#include "runtime/program_start.h"
#include "runtime/screen_choices.h"
#include "runtime/shared_state.h"

namespace drawstat {

Table<std::string, 1, 10> MenuItemText;
Table<int16_t, 1, 10> MenuItemCode;
int16_t MenuChoice = 0;

namespace {
const AtProgramStart reset([] {
  MenuItemText.fill("");
  MenuItemCode.fill(0);
  MenuChoice = 0;
});
}  // namespace

void ShowMenu(MenuTable table, int count) {
  pc::Console& con = pc::Machine().console();
  for (int i = 1; i <= count; ++i) {
    const MenuRecord& rec = table[size_t(i - 1)];
    CursorRow = rec.row;
    MenuItemText[i] = rec.text;
    MenuItemCode[i] = rec.code;
    con.Locate(rec.row, 4);
    const std::string line =
        i == 10 ? std::string("     PRESS Esc for ") + rec.text : " " + std::to_string(i) + " * " + rec.text;
    con.PrintLine(line);
    OfferKey(rec.row, 4, int(line.size()), i == 10 ? pc::keys::kEsc : pc::Key::Char(uint8_t('0' + i)));
  }
  const int highest = count == 10 ? 9 : count;
  con.Locate(23, 30);
  con.SetCursor(true, 0, 7);
  con.Print("ENTER YOUR CHOICE ( 1 THRU" + pc::Console::FormatNumber(highest) + ")");
}

void ReadMenuChoice(int count) {
  pc::Keyboard& keyboard = pc::Machine().keyboard();
  for (;;) {
    pc::Key key = keyboard.Wait();
    if (key.ch == 27 && count == 10) {
      MenuChoice = 10;
      return;
    }
    // 48 is the character code of 0, so key 3, code 51, gives 3. One digit reaches no further than
    // 9, so item 10 needs Esc.
    int choice = int(key.ch) - 48;
    if (choice >= 1 && choice <= count) {
      MenuChoice = int16_t(choice);
      return;
    }
  }
}

}  // namespace drawstat
