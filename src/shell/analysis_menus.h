#pragma once
namespace drawstat {
// The tree of analysis menus behind main-menu items 4 and 5.
void RunAnalysisMenus();
}  // namespace drawstat
