#include "data/winning_import.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <optional>

#include "base/text.h"
#include "data/byte_masks.h"
#include "data/data_files.h"
#include "data/winning_records.h"
#include "pc/errors.h"
#include "pc/pc.h"

namespace drawstat {

namespace {

// Writes the normalised numbers of `text` at `out` (room for two bytes per
// character); returns the end.
char* NormaliseInto(char* out, std::string_view text) {
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == ' ' || c == '-' || c == ',') continue;
    *out++ = c;
    if (i + 1 < n && base::IsDigit(text[i + 1])) *out++ = text[++i];
    *out++ = ' ';
  }
  return out;
}

// The record of a drawing item: its date and separator as they stand, then
// its numbers text (which begins with the separator) normalised, in quotes.
// Built in one piece, since a list may hold a million of them.
template <class Records>
void WriteWinningRecord(Records& records, std::string_view item) {
  const std::string_view date = WinningDate(item);
  const std::string_view numbers = WinningNumbersText(item, Separator::kIncluded);
  const std::string_view separator = numbers.substr(0, 1);
  char local[512];
  std::string large;
  char* line = local;
  const size_t most = 1 + date.size() + separator.size() + 2 * numbers.size() + 3;
  if (most > sizeof local) {
    large.resize(most);
    line = large.data();
  }
  char* p = line;
  *p++ = '"';
  p = std::copy(date.begin(), date.end(), p);
  p = std::copy(separator.begin(), separator.end(), p);
  p = NormaliseInto(p, numbers);
  p = std::copy_n("\"\r\n", 3, p);
  records.Write(std::string_view(line, size_t(p - line)));
}

// Almost every line of a published list is a drawing line: the date as
// mm/dd/yy, then the numbers separated by blanks or "-", and the line end.
// Such a line is one whole item, a drawing item, and holds no
// "Winners/Prize" (it has no letters), so its record is made here in one
// pass, exactly as the item reader and WriteWinningRecord would make it.
// Anything else, or a line cut off by the end of the read-ahead, goes to
// the item reader. Returns the bytes taken and written, or nothing.
struct LineRecord {
  size_t taken, written;
};

constexpr size_t kLongestFastLine = (pc::OutputFile::kRoom - 13) / 2;

bool IsDateShape(std::string_view s) {
  return base::IsDigit(s[0]) && base::IsDigit(s[1]) && s[2] == '/' && base::IsDigit(s[3]) && base::IsDigit(s[4]) &&
         s[5] == '/' && base::IsDigit(s[6]) && base::IsDigit(s[7]) && (s[8] == ' ' || s[8] == '-');
}

// Consecutive drawing lines in the commonest shape, `most` of them at the
// most, their records made at `out` while they fit in OutputFile::kRoom
// bytes: a list is almost all of them, and they are taken without a step
// between. The shape: the date mm/dd/yy, a blank or "-", then groups of one
// or two digits, each apart from the next by one blank or "-", up to the
// line end within 32 bytes. Its record is the groups with "-" made blank,
// and a blank after the last: what the general rule makes of it. Lines are
// looked at 16 and 32 bytes at a time, and one too near the end of the bytes
// read ahead is left to the general rule.
struct PlainLines {
  size_t lines = 0, taken = 0, written = 0;
};

#if defined(__SSE2__)
PlainLines PlainDrawingLines(std::string_view ahead, char* out, size_t most) {
  using namespace byte_masks;
  constexpr size_t kLookedAt = 64;       // bytes of a line looked at, from its start
  constexpr size_t kLongestRecord = 64;  // bytes written for a line, the 16 and 32 stored whole
  const auto separators = [](__m128i b) { return _mm_or_si128(Equal(b, '-'), Equal(b, ' ')); };
  const char* line = ahead.data();
  const char* const end = line + ahead.size();
  char* o = out;
  char* const last = out + pc::OutputFile::kRoom - kLongestRecord;
  size_t lines = 0;
  for (; lines < most && o <= last && size_t(end - line) >= kLookedAt; ++lines) {
    // The date (digits and "/" in their places) and the separator after it.
    const __m128i head = Load(line);
    const uint32_t headDigits = Bits(Digits(head)), headSeparators = Bits(separators(head));
    if ((headDigits & 0xDB) != 0xDB || (Bits(Equal(head, '/')) & 0x24) != 0x24 || !(headSeparators >> 8 & 1)) break;
    const int blanks = std::countr_zero(~headSeparators >> 9);  // more separators before the numbers
    if (blanks > 6) break;
    // The numbers: up to the first byte that is neither digit nor separator.
    const char* numbers = line + 9 + blanks;
    const __m128i low = Load(numbers), high = Load(numbers + 16);
    const uint32_t d = Bits(Digits(low), Digits(high)), s = Bits(separators(low), separators(high));
    const uint32_t other = ~(d | s);
    if (other == 0) break;  // longer than 32 bytes
    const int length = std::countr_zero(other);
    const char stop = numbers[length];
    const uint32_t within = (uint32_t(1) << length) - 1;
    // Ends in a digit; no two separators together; no three digits together.
    if ((stop != '\r' && stop != '\n') || length == 0 || !(d >> (length - 1) & 1) || (s & s >> 1 & within) != 0 ||
        (d & d >> 1 & d >> 2 & within) != 0)
      break;
    *o = '"';
    Store(o + 1, head);  // the first 9 bytes are kept
    Store(o + 10, DashesBlanked(low));
    Store(o + 26, DashesBlanked(high));
    o += 10 + length;
    std::memcpy(o, " \"\r\n", 4);
    o += 4;
    line = numbers + length + 1 + (stop == '\r' && numbers[length + 1] == '\n');
  }
  return PlainLines{lines, size_t(line - ahead.data()), size_t(o - out)};
}
#else
PlainLines PlainDrawingLines(std::string_view, char*, size_t) { return {}; }
#endif

std::optional<LineRecord> DrawingLineRecord(std::string_view ahead, char* out) {
  if (ahead.size() < 10 || !IsDateShape(ahead)) return std::nullopt;
  const size_t limit = std::min(ahead.size() - 1, kLongestFastLine);  // a byte after each one looked at
  char* p = out;
  *p++ = '"';
  p = std::copy_n(ahead.data(), 9, p);
  size_t i = 9;
  bool numbers = false;
  for (;;) {
    while (i < limit && (ahead[i] == ' ' || ahead[i] == '-')) ++i;
    if (i >= limit) return std::nullopt;
    if (!base::IsDigit(ahead[i])) break;
    // A group is one digit, or two when a digit follows; both bytes are
    // copied and the group's length decides how far to go, without a branch.
    const size_t length = 1 + size_t(unsigned(ahead[i + 1] - '0') < 10u);
    p[0] = ahead[i];
    p[1] = ahead[i + 1];
    p[length] = ' ';
    p += length + 1;
    i += length;
    numbers = true;
  }
  // A line of numbers ends in CR LF, LF or a lone CR.
  const char end = ahead[i];
  if (!numbers || (end != '\r' && end != '\n')) return std::nullopt;
  const size_t taken = i + 1 + (end == '\r' && ahead[i + 1] == '\n' ? 1 : 0);
  p = std::copy_n("\"\r\n", 3, p);
  return LineRecord{taken, size_t(p - out)};
}

// WINUMS.DTA's bytes kept in memory, made as the rewrite of the file makes
// them: in place in a block of OutputFile::kRoom bytes, which is added to
// the text when full. The text is reserved once, for the most the list
// can make; the pages it does not fill are never touched.
class RecordBytes {
 public:
  explicit RecordBytes(size_t listSize) {
    // A record is at most twice its drawing item, and four bytes more
    // (quotes and line end) for the separator after the item.
    bytes_.reserve(2 * listSize + 4 * (listSize / 9) + pc::OutputFile::kRoom);
  }
  char* Room() { return block_ + used_; }
  void Advance(size_t n) {
    used_ += n;
    if (used_ > pc::OutputFile::kRoom) Flush();
  }
  void Write(std::string_view text) {
    Flush();
    bytes_ += text;
  }
  std::string Take() {
    Flush();
    return std::move(bytes_);
  }

 private:
  void Flush() {
    bytes_.append(block_, used_);
    used_ = 0;
  }
  char block_[2 * pc::OutputFile::kRoom];  // room for kRoom bytes after fewer than kRoom
  std::string bytes_;
  size_t used_ = 0;
};

// Every drawing item of the open list as a record, up to the stop item;
// whether there was any.
template <class Records>
bool ImportInto(pc::InputFile& list, Records& records, const LoadProgress& progress) {
  int items = 0;
  bool drawings = false;
  std::string scratch, unquoted;
  for (;;) {
    if (++items == 590) {
      items = 0;
      progress();
    }
    // The lines up to the next progress step, this one included.
    if (const PlainLines run = PlainDrawingLines(list.Buffered(), records.Room(), size_t(590 - items)); run.lines) {
      list.Skip(run.taken);
      records.Advance(run.written);
      items += int(run.lines) - 1;
      drawings = true;
    } else if (const std::optional<LineRecord> line = DrawingLineRecord(list.Buffered(), records.Room())) {
      list.Skip(line->taken);
      records.Advance(line->written);
      drawings = true;
    } else {
      std::string_view item = ReadItemView(list, scratch);
      if (item.find("Winners/Prize") != std::string_view::npos) break;
      if (item.size() > 2 && item[2] == '/') {
        // A double quote in the record would end it early when it is read
        // back: it separates like a blank.
        if (item.find('"') != std::string_view::npos) {
          unquoted.assign(item);
          std::replace(unquoted.begin(), unquoted.end(), '"', ' ');
          item = unquoted;
        }
        item = item.substr(0, item.find_last_not_of(' ') + 1);
        // An item shorter than a full date names no drawing; it is passed over.
        if (item.size() >= 8) {
          WriteWinningRecord(records, item);
          drawings = true;
        }
      }
    }
    if (AtEndOfFile(list)) break;
  }
  return drawings;
}

// A list that another program wrote while it was read (an editor saving
// it, a download) may have been read part old, part new, or cut short:
// none of it is kept, and a fault found in it is the change's.
void RefuseIfChanged(const pc::InputFile& list) {
  if (list.ChangedSinceOpened()) {
    throw pc::Failure(pc::kDeviceIoError,
                      list.path().filename().string() + " changed while it was read; try again once it is saved whole");
  }
}

template <class Records>
bool ImportWhole(pc::InputFile& list, Records& records, const LoadProgress& progress) {
  bool drawings = false;
  try {
    drawings = ImportInto(list, records, progress);
  } catch (const pc::Failure&) {
    RefuseIfChanged(list);
    throw;
  }
  RefuseIfChanged(list);
  return drawings;
}

}  // namespace

void RefuseListWithoutDrawing() {
  throw pc::Failure(pc::kInputPastEnd, "WINNGNOS.TXT lists no drawing (no line begins with a date mm/dd/yy)");
}

void ImportWinningNumbers(const LoadProgress& progress) {
  pc::Files& files = pc::Machine().files();
  // The list is opened first: when it is missing, WINUMS.DTA stays as it was.
  pc::InputFile list = OpenList("WINNGNOS.TXT");
  // The rewrite replaces WINUMS.DTA only at Commit, so a list that fails
  // part-way (an empty one fails at its first read) leaves the last good file.
  pc::OutputFile records = files.Rewrite("WINUMS.DTA");
  // A list without a drawing (headings alone, or no list at all) is taken
  // as an empty one: the last good WINUMS.DTA stays.
  if (!ImportWhole(list, records, progress)) RefuseListWithoutDrawing();
  // Not forced to disk: WINUMS.DTA is made again at every start, and the
  // rename leaves the old file or the new one whole.
  records.Commit();
}

std::string ImportWinningNumbersInMemory(const LoadProgress& progress) {
  pc::InputFile list = OpenList("WINNGNOS.TXT");
  std::error_code unknown;
  const uintmax_t size = std::filesystem::file_size(list.path(), unknown);
  RecordBytes records(unknown ? 0 : size_t(size));
  ImportWhole(list, records, progress);
  return records.Take();
}

std::string NormaliseNumberList(std::string_view text) {
  std::string result(2 * text.size(), ' ');
  result.resize(size_t(NormaliseInto(result.data(), text) - result.data()));
  return result;
}

}  // namespace drawstat
