#pragma once
// What the two 640x200 screens (grid and overdue numbers) share.

#include <string>
#include <vector>

#include "data/winning_records.h"

namespace drawstat {

inline constexpr int kGraphText = 1;    // blue text ...
inline constexpr int kGraphPaper = 11;  // ... on light cyan
inline constexpr char kBlock = char(219);

// Odd lotto numbers show in red, even ones in blue.
inline constexpr int NumberColour(int number) { return number % 2 != 0 ? 4 : 1; }

// Switches to the 640x200 mode and clears it in blue on light cyan.
void OpenGraphScreen();

// The numbers 1-50 as two rows of digits, tens on `tensRow` and units below,
// number n in column n + `offset`, each in its colour.
void ShowNumberDigits(int tensRow, int offset);

}  // namespace drawstat
