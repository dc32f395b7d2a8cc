#pragma once
// The version of the program: as its screens and messages give it, and the
// release that --version names with what runs it.

namespace drawstat {

inline constexpr char kVersion[] = "4.4 for DOS";
inline constexpr char kRelease[] = "4.4";  // with what runs it from the build (DRAWSTAT_RUNS_ON)

}  // namespace drawstat
