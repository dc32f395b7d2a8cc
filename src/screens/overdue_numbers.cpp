#include "screens/overdue_numbers.h"

namespace drawstat {

// Placeholder until the screen lands: back to the main menu at once.
void ShowOverdueNumbers() {}

}  // namespace drawstat
