#include "data/data_files.h"

#include <cmath>
#include <cstdlib>

namespace drawstat {

namespace {
// Consumes a line end at the read position: CR LF, LF or CR alone.
bool TakeLineEnd(pc::InputFile& file) {
  int c = file.Peek();
  if (c == '\n') {
    file.Get();
    return true;
  }
  if (c == '\r') {
    file.Get();
    if (file.Peek() == '\n') file.Get();
    return true;
  }
  return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

double LeadingValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Only sign, digits and one decimal point take part; strtod would also
  // accept hexadecimal, infinities and exponents.
  size_t n = i;
  if (n < text.size() && (text[n] == '+' || text[n] == '-')) ++n;
  bool point = false;
  while (n < text.size() && (IsDigit(text[n]) || (text[n] == '.' && !point))) point |= text[n++] == '.';
  std::string number(text.substr(i, n - i));
  return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

std::string ReadItem(pc::InputFile& file) {
  if (file.AtEnd()) file.Get();  // reading past the end is the input-past-end failure
  while (file.Peek() == ' ') file.Get();
  std::string item;
  if (file.Peek() == '"') {
    file.Get();
    while (!file.AtEnd() && file.Peek() != '"') item.push_back(char(file.Get()));
    if (file.Peek() == '"') file.Get();
    while (file.Peek() == ' ') file.Get();
    if (file.Peek() == ',') {
      file.Get();
    } else {
      TakeLineEnd(file);
    }
    return item;
  }
  for (int c = file.Peek(); c != -1 && c != ',' && c != '\r' && c != '\n'; c = file.Peek()) {
    item.push_back(char(file.Get()));
  }
  if (file.Peek() == ',') {
    file.Get();
  } else {
    TakeLineEnd(file);
  }
  item.erase(item.find_last_not_of(' ') + 1);
  return item;
}

std::string ReadLine(pc::InputFile& file) { return file.ReadLine(); }

bool AtEndOfFile(pc::InputFile& file) { return file.AtEnd(); }

void WriteQuotedRecord(pc::OutputFile& file, std::string_view text) {
  file.Write("\"");
  file.Write(text);
  file.Write("\"\r\n");
}

std::vector<BallNumber> SplitNumbers(std::string_view text) {
  std::vector<BallNumber> numbers;
  std::string group;
  int16_t position = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    group.push_back(text[i]);
    const bool last = i + 1 == text.size();
    if (!(group.size() == 2 || last || !IsDigit(text[i + 1]))) continue;
    // Plain digits are the common case; anything else is read as VAL reads it.
    const bool digits = IsDigit(group[0]) && (group.size() == 1 || IsDigit(group[1]));
    const double value = !digits ? LeadingValue(group)
                         : group.size() == 1 ? group[0] - '0'
                                             : (group[0] - '0') * 10 + (group[1] - '0');
    if (value >= 1 && value <= 50 && value == std::floor(value)) {
      numbers.push_back({++position, int16_t(value)});
    }
    group.clear();
  }
  return numbers;
}

}  // namespace drawstat
