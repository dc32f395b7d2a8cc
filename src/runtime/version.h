#pragma once
// The version of the program, as its screens and messages give it.

namespace drawstat {

inline constexpr char kVersion[] = "4.4 for DOS";

}  // namespace drawstat
