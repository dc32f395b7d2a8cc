#include "data/winning_import.h"

#include "data/data_files.h"
#include "data/tally_cube.h"
#include "pc/pc.h"
#include "shell/basic.h"

namespace drawstat {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

void ImportWinningNumbers() {
  pc::Files& files = pc::Machine().files();
  // The list is opened first: when it is missing, WINUMS.DTA stays as it was.
  pc::InputFile list = files.OpenInput("WINNGNOS.TXT");
  // The rewrite replaces WINUMS.DTA only at Commit, so a list that fails
  // part-way (an empty one fails at its first read) leaves the last good file.
  pc::OutputFile records = files.Rewrite("WINUMS.DTA");
  int items = 0;
  for (;;) {
    if (++items == 590) {
      items = 0;
      AdvanceProgressBar();
    }
    std::string item = ReadItem(list);
    if (item.find("Winners/Prize") != std::string::npos) break;
    if (item.size() > 2 && item[2] == '/') {
      item = RightTrimmed(std::move(item));
      // An item shorter than a full date names no drawing; it is passed over.
      if (item.size() >= 8) {
        std::string record = item.substr(0, 9);
        record += NormaliseNumberList(std::string_view(item).substr(8));
        WriteQuotedRecord(records, record);
      }
    }
    if (AtEndOfFile(list)) break;
  }
  records.Commit();
}

std::string NormaliseNumberList(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 2 + 1);
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == ' ' || c == '-' || c == ',') continue;
    result.push_back(c);
    if (i + 1 < n && IsDigit(text[i + 1])) result.push_back(text[++i]);
    result.push_back(' ');
  }
  return result;
}

}  // namespace drawstat
