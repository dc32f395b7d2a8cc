#include "data/frequency_totals.h"

#include "data/tally_cube.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "shell/basic.h"
#include "shell/menu_engine.h"
#include "shell/program_start.h"

namespace drawstat {

std::array<int16_t, 51> FrequencyTotals{};

namespace {
const AtProgramStart reset([] { FrequencyTotals.fill(0); });
}  // namespace

void ComputeFrequencyTotals() {
  // Built on the first request, and again after a load that did not finish.
  if (!TallyCubeReady()) BuildTallyCube();
  if (MenuChoice < 0 || MenuChoice >= int(MenuItemText.size()))
    throw pc::Failure(pc::kSubscriptOutOfRange, "menu choice");
  const std::string& text = MenuItemText[size_t(MenuChoice)];
  const int code = MenuItemCode[size_t(MenuChoice)];

  pc::Pc& m = pc::Machine();
  pc::Console& con = m.console();
  if (m.video().mode() != pc::VideoMode::kText80) m.video().SetMode(pc::VideoMode::kText80);
  con.SetColour(14, 6);
  con.ClearScreen();
  con.Locate(2, CentredColumn(text.size()));
  con.Print(text);
  con.Locate(10, 1);
  con.Print("Loading Data,");
  con.SetForeground(17);
  con.Print(" Please Wait");

  FrequencyTotals.fill(0);
  if (code < 1 || code > 124) return;
  const SelectionRow& row = SelectionTable[size_t(code)];
  for (int n = 1; n <= TallyCube::kNumbers; ++n) {
    int16_t& total = FrequencyTotals[size_t(n)];
    for (int machine = row.machineFrom; machine <= row.machineTo; ++machine)
      for (int set = row.ballSetFrom; set <= row.ballSetTo; ++set)
        for (int kind = row.kindFrom; kind <= row.kindTo; ++kind)
          for (int position = row.positionFrom; position <= row.positionTo; ++position)
            CheckedAdd(total, TallyCount(machine, set, kind, position, n));
  }
}

}  // namespace drawstat
