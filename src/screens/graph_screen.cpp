#include "screens/graph_screen.h"

#include "pc/pc.h"
#include "runtime/screen_choices.h"

namespace drawstat {

void OpenGraphScreen() {
  pc::Pc& m = pc::Machine();
  m.video().SetMode(pc::VideoMode::kEga640x200);
  m.console().SetColour(kGraphText, kGraphPaper);
  m.console().ClearScreen();
}

void ShowNumberDigits(int tensRow, int offset) {
  pc::Console& con = pc::Machine().console();
  for (int n = 1; n <= 50; ++n) {
    con.SetColour(NumberColour(n), kGraphPaper);
    con.Locate(tensRow, n + offset);
    con.Print(std::string(1, char('0' + n / 10)));
    con.Locate(tensRow + 1, n + offset);
    con.Print(std::string(1, char('0' + n % 10)));
  }
  DescribeCells(tensRow, offset + 1, tensRow + 1, offset + 50, "numbers 1 to 50");
}

}  // namespace drawstat
