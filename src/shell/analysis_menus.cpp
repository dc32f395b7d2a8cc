#include "shell/analysis_menus.h"

namespace drawstat {

// Placeholder until the menu tree lands.
void RunAnalysisMenus() {}

}  // namespace drawstat
