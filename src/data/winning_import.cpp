#include "data/winning_import.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

// The published list is almost all lines of one layout, such as
// "07/15/00  16-35-30-03-46-44" CR LF; byte by byte: '9' a digit, '.' a blank
// or "-", anything else itself. Such a line is one whole item, a drawing
// item, and holds no "Winners/Prize" (it has no letters). Its record, as the
// item reader and WriteWinningRecord would make it, is the line in quotes
// with the separator in column 9 as it stands, the one in column 10 dropped
// and the others as blanks.
constexpr std::string_view kListLine = "99/99/99..99.99.99.99.99.99\r\n";
constexpr size_t kListRecord = 1 + 9 + 6 * 3 + 3;  // quote, date and separator, numbers and blanks, quote CR LF
static_assert(kListRecord <= pc::OutputFile::kRoom);

// The line is taken as one block of 32 bytes, which compilers turn into a
// few vector instructions; the bytes after its line end do not matter.
constexpr size_t kBlock = 32;
struct LineLayout {
  // Per byte: 0xFF where the layout has a digit, a separator, another character.
  std::array<uint8_t, kBlock> digit{}, separator{}, exact{}, value{};
  constexpr LineLayout() {
    for (size_t i = 0; i < kListLine.size(); ++i) {
      digit[i] = kListLine[i] == '9' ? 0xFF : 0;
      separator[i] = kListLine[i] == '.' ? 0xFF : 0;
      exact[i] = !digit[i] && !separator[i] ? 0xFF : 0;
      value[i] = uint8_t(kListLine[i]);
    }
  }
};
constexpr LineLayout kLayout;

// Whether the block at `line` starts with a line of the layout; gives in
// `blanked` the block with the layout's separators as blanks.
bool IsListLine(const char* line, std::array<char, kBlock>& blanked) {
  uint8_t misfit = 0;
  for (size_t i = 0; i < kBlock; ++i) {
    // Free of branches (0xFF for true, 0 for false), so that it is vectorised.
    const uint8_t c = uint8_t(line[i]);
    const uint8_t digit = uint8_t(-(uint8_t(c - '0') < 10)), separator = uint8_t(-((c == ' ') | (c == '-'))),
                  same = uint8_t(-(c == kLayout.value[i]));
    misfit |= uint8_t((kLayout.digit[i] & ~digit) | (kLayout.separator[i] & ~separator) | (kLayout.exact[i] & ~same));
    blanked[i] = char((c & ~kLayout.separator[i]) | (' ' & kLayout.separator[i]));
  }
  return misfit == 0;
}

// Writes at `out` the record of the line at the start of `ahead` when the
// line has the list's layout and lies whole in `ahead`; returns whether it did.
bool ListLineRecord(std::string_view ahead, char* out) {
  std::array<char, kBlock> blanked;
  if (ahead.size() < kBlock || !IsListLine(ahead.data(), blanked)) return false;
  out[0] = '"';
  std::memcpy(out + 1, ahead.data(), 9);  // the date and the separator in column 9
  // The numbers, from column 11 on, stand at the same place in the record.
  std::memcpy(out + 10, blanked.data() + 10, 17);
  std::memcpy(out + 27, " \"\r\n", 4);
  return true;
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
    if (ListLineRecord(list.Buffered(), records.Room())) {
      list.Skip(kListLine.size());
      records.Advance(kListRecord);
    } else {
      std::string_view item = ReadItemView(list, scratch);
      if (item.find("Winners/Prize") != std::string_view::npos) break;
      if (item.size() > 2 && item[2] == '/') {
        item = item.substr(0, item.find_last_not_of(' ') + 1);
        // An item shorter than a full date names no drawing; it is passed over.
        if (item.size() >= 8) WriteWinningRecord(records, item);
      }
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
