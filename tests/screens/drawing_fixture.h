#pragma once
// WINUMS.DTA fixtures: quoted records, newest first.

#include <string>
#include <vector>

namespace screens_fixture {

// A distinct date for the drawing at each index, so a row shows which drawing it holds.
inline std::string DateOf(int index) {
  const auto two = [](int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
  return two(index / 28 % 12 + 1) + "/" + two(index % 28 + 1) + "/95";
}

inline std::string Record(const std::string& date, const std::vector<int>& numbers) {
  std::string text = "\"" + date + " ";
  for (int n : numbers) text += std::to_string(n) + " ";
  return text + "\"\r\n";
}

// `count` drawings, each of six numbers chosen from the drawing's index.
inline std::string Drawings(int count) {
  std::string file;
  for (int i = 0; i < count; ++i) {
    std::vector<int> numbers;
    for (int k = 0; k < 6; ++k) numbers.push_back((i + 8 * k) % 50 + 1);
    file += Record(DateOf(i), numbers);
  }
  return file;
}

}  // namespace screens_fixture
