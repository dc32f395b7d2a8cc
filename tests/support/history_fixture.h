#pragma once
// Small drawing histories for the screens that work on past drawings.

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace history_fixture {

// One drawing as WINUMS.DTA holds it: date, blank, the numbers each followed by a blank.
inline std::string Record(const std::string& date, const std::vector<int>& numbers) {
  std::string text = date + " ";
  for (int n : numbers) text += std::to_string(n) + " ";
  return text;
}

// The same drawing as a line of WINUMS.DTA: the record in quotes, CR LF.
inline std::string Line(const std::string& date, const std::vector<int>& numbers) {
  return "\"" + Record(date, numbers) + "\"\r\n";
}

// A distinct date for the drawing at each index, so a row shows which drawing it holds.
inline std::string DateOf(int index) {
  const auto two = [](int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
  return two(index / 28 % 12 + 1) + "/" + two(index % 28 + 1) + "/95";
}

// WINUMS.DTA of `count` drawings, each of six numbers chosen from the drawing's index.
inline std::string Drawings(int count) {
  std::string file;
  for (int i = 0; i < count; ++i) {
    std::vector<int> numbers;
    for (int k = 0; k < 6; ++k) numbers.push_back((i + 8 * k) % 50 + 1);
    file += Line(DateOf(i), numbers);
  }
  return file;
}

// Writes the drawings (newest first) as WINUMS.DTA, and as the published
// list WINNGNOS.TXT that the start-up import turns into the same file.
inline void WriteHistory(const testing_support::TempDir& dir, const std::vector<std::string>& records) {
  std::string winums, published = "Texas Lotto winning numbers\r\n";
  for (const std::string& record : records) {
    winums += "\"" + record + "\"\r\n";
    std::string line = record.substr(0, 9);
    std::string numbers = record.substr(9);
    numbers.pop_back();
    for (char& c : numbers)
      if (c == ' ') c = '-';
    published += line + numbers + "\r\n";
  }
  dir.Write("WINUMS.DTA", winums);
  dir.Write("WINNGNOS.TXT", published);
  // The documents that the help key and quitting show.
  dir.Install({"Drawstat.hlp", "Order.frm"});
}

// Two drawings with one pre-test each: 01/04/95 on machine 2 with ball set C,
// 12/31/94 on machine 1 with ball set C; and the text of the data-load screen.
inline void WriteTallyFixture(const testing_support::TempDir& dir) {
  WriteHistory(dir, {Record("01/04/95", {5, 12, 23, 34, 45, 50}), Record("12/31/94", {7, 8, 9, 10, 11, 13})});
  dir.Write("PRETEST.TXT",
            "Wednesday, January 4, 1995\r\n"
            "Drawing Machine 2\r\n"
            "Ball Set: C\r\n"
            "First Pre-Test: 3-15-22-31-40-48\r\n"
            "Saturday, December 31, 1994\r\n"
            "Drawing Machine 1\r\n"
            "Ball Set: C\r\n"
            "First Pre-Test: 1-2-3-4-6-14\r\n");
  dir.Write("Drawstat.asp", "Drawstat data load\r\n");
}

}  // namespace history_fixture
