/*
 * Compares a screen dump with its stored text byte for byte, and splits both into lines only when
 * they differ, to build the report. The path starts at DRAWSTAT_SOURCE_DIR, so the working folder
 * of the test does not matter.
 */
#include "support/golden_screen.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace testing_support {

namespace {
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
}  // namespace

::testing::AssertionResult MatchesGolden(std::string_view dump, std::string_view name) {
  const std::filesystem::path file =
      std::filesystem::path(DRAWSTAT_SOURCE_DIR) / "tests" / "golden" / (std::string(name) + ".txt");
  // Binary mode keeps the line ends as they are, since bytes are compared.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::ofstream out(file, std::ios::binary);
    out << dump;
    return ::testing::AssertionFailure() << "no golden screen " << file << " yet: written from this run; "
                                         << "read it, and commit it when it is right";
  }
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() == dump) return ::testing::AssertionSuccess();

  const std::vector<std::string> want = Lines(expected.str()), got = Lines(dump);
  auto failure = ::testing::AssertionFailure();
  failure << "the screen differs from " << file << " (line: expected / actual)\n";
  // Counts differing rows only, and the list stops after 20 of them.
  int shown = 0;
  for (size_t i = 0; i < std::max(want.size(), got.size()) && shown < 20; ++i) {
    // The shorter side is filled up with a marker, so surplus lines are reported too.
    const std::string w = i < want.size() ? want[i] : "<none>", g = i < got.size() ? got[i] : "<none>";
    if (w == g) continue;
    // Blanks as wide as the row number put both opening bars in one column.
    failure << "  " << i + 1 << ": |" << w << "|\n  " << std::string(std::to_string(i + 1).size(), ' ') << "  |" << g
            << "|\n";
    ++shown;
  }
  return failure;
}

}  // namespace testing_support
