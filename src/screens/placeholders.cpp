// Screens still to come: each returns to the main menu at once.
#include "screens/overdue_numbers.h"
#include "screens/test_number_analysis.h"
#include "screens/winning_grid.h"
#include "shell/analysis_menus.h"

namespace drawstat {
void ShowWinningNumberGrid() {}
void ShowOverdueNumbers() {}
std::string EnterTestNumber() { return {}; }
void RunTestNumberAnalysis() {}
void RunAnalysisMenus() {}
}  // namespace drawstat
