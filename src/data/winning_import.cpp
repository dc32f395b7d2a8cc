#include "data/winning_import.h"

#include "data/data_files.h"
#include "data/tally_cube.h"
#include "pc/pc.h"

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
  std::string item, record;  // reused from item to item
  for (;;) {
    if (++items == 590) {
      items = 0;
      AdvanceProgressBar();
    }
    ReadItem(list, item);
    if (item.find("Winners/Prize") != std::string::npos) break;
    if (item.size() > 2 && item[2] == '/') {
      item.erase(item.find_last_not_of(' ') + 1);
      // An item shorter than a full date names no drawing; it is passed over.
      if (item.size() >= 8) {
        record.assign(item, 0, 9);
        AppendNormalisedNumbers(record, std::string_view(item).substr(8));
        WriteQuotedRecord(records, record);
      }
    }
    if (AtEndOfFile(list)) break;
  }
  records.Commit();
}

void AppendNormalisedNumbers(std::string& out, std::string_view text) {
  // At most a blank for every character: written to a scratch area (on the
  // stack for the lengths of real lists), then appended.
  char local[256];
  std::string large;
  char* p = local;
  if (2 * text.size() > sizeof local) {
    large.resize(2 * text.size());
    p = large.data();
  }
  size_t at = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == ' ' || c == '-' || c == ',') continue;
    p[at++] = c;
    if (i + 1 < n && IsDigit(text[i + 1])) p[at++] = text[++i];
    p[at++] = ' ';
  }
  out.append(p, at);
}

std::string NormaliseNumberList(std::string_view text) {
  std::string result;
  AppendNormalisedNumbers(result, text);
  return result;
}

}  // namespace drawstat
