/*
 * Walks a tree of menus until the user picks a leaf or the walk reaches the main-menu node.
 * TableOf gives the items of the current Place, the menu engine leaves the answer in MenuChoice,
 * and Follow turns a code-0 item into the next Place. A leaf shows one chart or graph, chosen by
 * DisplayMode, so the caller sets that before RunAnalysisMenus.
 */
#include "shell/analysis_menus.h"

#include <string>

#include "data/frequency_totals.h"
#include "pc/pc.h"
#include "runtime/analysis_menu_tables.h"
#include "runtime/menu_engine.h"
#include "runtime/shared_state.h"
#include "screens/bell_curve_graph.h"
#include "screens/data_load_screen.h"
#include "screens/frequency_chart.h"

namespace drawstat {

namespace {

enum class Node { kAnalysis, kBallSets, kBallSet, kMachines, kMachine, kMachineBallSets, kMainMenu };

// A menu of the tree: which one, and for the per-letter and per-machine
// menus, which letter (0-8) or machine (0-2).
struct Place {
  Node node;
  size_t index = 0;
};

MenuTable TableOf(Place place) {
  switch (place.node) {
    case Node::kAnalysis: return kAnalysisMenu;
    case Node::kBallSets: return kBallSetMenu;
    case Node::kBallSet: return kBallSetLetterMenus[place.index];
    case Node::kMachines: return kMachineMenu;
    case Node::kMachine: return kMachineMenus[place.index];
    case Node::kMachineBallSets: return kMachineBallSetMenus[place.index];
    case Node::kMainMenu: break;
  }
  // The main-menu node has no table here; the loop in RunAnalysisMenus ends before asking for it.
  return {};
}

// Where a navigating item (code 0) leads; every item not listed goes back
// to the main menu.
Place Follow(Place from, int choice) {
  const size_t item = size_t(choice);
  switch (from.node) {
    case Node::kAnalysis:
      if (item == 7) return {Node::kBallSets};
      if (item == 8) return {Node::kMachines};
      break;
    case Node::kBallSets:
      // Choices count from 1 and letters from 0: choice 9 opens letter 8. A choice of 0 must not
      // get here, as item - 1 would wrap round in size_t.
      if (item <= 9) return {Node::kBallSet, item - 1};
      break;
    case Node::kBallSet:
      if (item == 8) return {Node::kBallSets};
      break;
    case Node::kMachines:
      if (item <= 3) return {Node::kMachine, item - 1};
      break;
    case Node::kMachine:
      if (item == 6) return {Node::kMachineBallSets, from.index};
      break;
    case Node::kMachineBallSets:
    case Node::kMainMenu: break;
  }
  return {Node::kMainMenu};
}

// A leaf: the totals of its selection, shown as chart or graph.
void ShowSelection() {
  // Held in a local so that both lookups below use the same item, whatever the calls between them
  // do to MenuChoice.
  const int choice = MenuChoice;
  LoadTallyCube();
  ShowLoadingMessage(MenuItemText[choice]);
  ComputeFrequencyTotals(MenuItemCode[choice]);
  pc::Console& con = pc::Machine().console();
  con.SetColour(14, 6);
  con.Locate(10, 1);
  con.Print(std::string(60, ' '));
  if (DisplayMode == AnalysisView::kChart) {
    ShowFrequencyChart();
  } else {
    ShowBellCurveGraph();
  }
}

}  // namespace

void RunAnalysisMenus() {
  Place place{Node::kAnalysis};
  while (place.node != Node::kMainMenu) {
    const MenuTable table = TableOf(place);
    const int count = int(table.size());
    ShowTitleHeader();
    ShowMenu(table, count);
    ReadMenuChoice(count);
    // After a leaf the caller gets control back, so the user returns to the main menu, not to the
    // menu the leaf was picked from.
    if (MenuItemCode[MenuChoice] > 0) {
      ShowSelection();
      return;
    }
    place = Follow(place, MenuChoice);
  }
}

}  // namespace drawstat
