#include "data/winning_import.h"

#include <algorithm>

#include "data/data_files.h"
#include "data/tally_cube.h"
#include "pc/pc.h"

namespace drawstat {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes the normalised numbers of `text` at `out` (room for two bytes per
// character); returns the end.
char* NormaliseInto(char* out, std::string_view text) {
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == ' ' || c == '-' || c == ',') continue;
    *out++ = c;
    if (i + 1 < n && IsDigit(text[i + 1])) *out++ = text[++i];
    *out++ = ' ';
  }
  return out;
}

// The record of a drawing item: its first 9 characters (date and separator)
// and its normalised numbers, in quotes. Built in one piece, since a list
// may hold a million of them.
void WriteWinningRecord(pc::OutputFile& records, std::string_view item) {
  const std::string_view head = item.substr(0, 9);
  const std::string_view numbers = item.substr(8);
  char local[512];
  std::string large;
  char* line = local;
  const size_t most = 1 + head.size() + 2 * numbers.size() + 3;
  if (most > sizeof local) {
    large.resize(most);
    line = large.data();
  }
  char* p = line;
  *p++ = '"';
  p = std::copy(head.begin(), head.end(), p);
  p = NormaliseInto(p, numbers);
  p = std::copy_n("\"\r\n", 3, p);
  records.Write(std::string_view(line, size_t(p - line)));
}
}  // namespace

void ImportWinningNumbers() {
  pc::Files& files = pc::Machine().files();
  // The list is opened first: when it is missing, WINUMS.DTA stays as it was.
  pc::InputFile list = files.OpenInput("WINNGNOS.TXT");
  // The rewrite replaces WINUMS.DTA only at Commit, so a list that fails
  // part-way (an empty one fails at its first read) leaves the last good file.
  pc::OutputFile records = files.Rewrite("WINUMS.DTA");
  int items = 0;
  std::string scratch;
  for (;;) {
    if (++items == 590) {
      items = 0;
      AdvanceProgressBar();
    }
    std::string_view item = ReadItemView(list, scratch);
    if (item.find("Winners/Prize") != std::string_view::npos) break;
    if (item.size() > 2 && item[2] == '/') {
      item = item.substr(0, item.find_last_not_of(' ') + 1);
      // An item shorter than a full date names no drawing; it is passed over.
      if (item.size() >= 8) WriteWinningRecord(records, item);
    }
    if (AtEndOfFile(list)) break;
  }
  records.Commit();
}

std::string NormaliseNumberList(std::string_view text) {
  std::string result(2 * text.size(), ' ');
  result.resize(size_t(NormaliseInto(result.data(), text) - result.data()));
  return result;
}

}  // namespace drawstat
