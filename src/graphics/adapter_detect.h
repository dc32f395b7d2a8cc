#pragma once
// Identification of the display adapter.

#include <cstdint>

namespace drawstat {

struct AdapterInfo {
  int16_t code = 0;        // 1 MDA, 2 Hercules, 3 CGA, 4 EGA, 5 MCGA, 6 VGA
  int16_t monochrome = 0;  // 1 for a monochrome display
};

AdapterInfo DetectAdapter();

}  // namespace drawstat
