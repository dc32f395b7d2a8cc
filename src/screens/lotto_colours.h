#pragma once
// Colours shared by the 640x200 screens.

namespace drawstat {

inline constexpr int kGraphText = 1;   // blue text ...
inline constexpr int kGraphPaper = 11; // ... on light cyan

// Odd lotto numbers show in red, even ones in blue.
inline constexpr int NumberColour(int number) { return number % 2 != 0 ? 4 : 1; }

}  // namespace drawstat
