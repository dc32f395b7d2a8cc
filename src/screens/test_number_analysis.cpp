#include "screens/test_number_analysis.h"

namespace drawstat {

// Placeholders until the screen lands.
std::string EnterTestNumber() { return {}; }
void RunTestNumberAnalysis() {}

}  // namespace drawstat
