#pragma once
// The built-in tables of the analysis menus, one per menu of the tree.

#include <array>
#include <vector>

#include "runtime/menu_engine.h"

namespace drawstat {

extern const MenuTable kAnalysisMenu;                        // 9 records
extern const MenuTable kBallSetMenu;                         // 10: sets A-I, MAIN MENU
extern const std::array<MenuTable, 9> kBallSetLetterMenus;   // sets A-I, 9 records each
extern const MenuTable kMachineMenu;                         // 4 records
extern const std::array<MenuTable, 3> kMachineMenus;         // machines 1-3, 7 records each
extern const std::array<MenuTable, 3> kMachineBallSetMenus;  // machines 1-3, 10 records each

// All eighteen, in the order above; their items with a code above 0 are the
// selections the tree offers.
std::vector<MenuTable> AnalysisMenuTables();

}  // namespace drawstat
