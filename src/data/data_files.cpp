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

// BASIC's VAL: the number at the start of the text, 0 when there is none.
double LeadingValue(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const char* start = text.c_str() + i;
  // Only sign, digits and one decimal point take part; strtod would also
  // accept hexadecimal, infinities and exponents.
  size_t n = 0;
  if (start[n] == '+' || start[n] == '-') ++n;
  bool point = false;
  while (IsDigit(start[n]) || (start[n] == '.' && !point)) point |= start[n++] == '.';
  std::string number(start, n);
  return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}
}  // namespace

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
    const double value = LeadingValue(group);
    if (value >= 1 && value <= 50 && value == std::floor(value)) {
      numbers.push_back({++position, int16_t(value)});
    }
    group.clear();
  }
  return numbers;
}

}  // namespace drawstat
