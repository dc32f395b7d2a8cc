#include "screens/winning_grid.h"

namespace drawstat {

// Placeholder until the screen lands: back to the main menu at once.
void ShowWinningNumberGrid() {}

}  // namespace drawstat
