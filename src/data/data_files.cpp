#include "data/data_files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

#include "base/text.h"
#include "data/byte_masks.h"
#include "pc/errors.h"
#include "pc/pc.h"

namespace drawstat {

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

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

int PreTestPlace(std::string_view item) {
  constexpr char kPlaces[6][3] = {{'F', 'I', 'R'}, {'S', 'E', 'C'}, {'T', 'H', 'I'},
                                  {'F', 'O', 'U'}, {'F', 'I', 'F'}, {'S', 'I', 'X'}};
  if (item.size() < 3) return 0;
  for (int place = 1; place <= 6; ++place) {
    const char* p = kPlaces[place - 1];
    if (item[0] == p[0] && item[1] == p[1] && item[2] == p[2]) return place;
  }
  return 0;
}

double LeadingValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // Only sign, digits and one decimal point take part; strtod would also
  // accept hexadecimal, infinities and exponents.
  size_t n = i;
  if (n < text.size() && (text[n] == '+' || text[n] == '-')) ++n;
  bool point = false;
  while (n < text.size() && (base::IsDigit(text[n]) || (text[n] == '.' && !point))) point |= text[n++] == '.';
  std::string number(text.substr(i, n - i));
  return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

namespace {
// Which bytes end an item: a table, since every byte of every file passes here.
struct StopSet {
  std::array<bool, 256> stops{};
  constexpr StopSet(std::initializer_list<char> chars) {
    stops[26] = true;  // Ctrl-Z ends the file
    for (char c : chars) stops[uint8_t(c)] = true;
  }
  bool operator()(char c) const { return stops[uint8_t(c)]; }
};
constexpr StopSet kUnquotedEnd{',', '\r', '\n'};
constexpr StopSet kQuotedEnd{'"'};

constexpr size_t kLongest = pc::InputFile::kLongestText;

// Appends to `item` the bytes up to (not including) the first in `stop`,
// or to the end of the file; more than kLongest of them are a fault of the
// file at `start`.
void TakeUntil(pc::InputFile& file, std::string& item, const StopSet& stop, uint64_t start, const char* what) {
  for (std::string_view span = file.Buffered(); !span.empty(); span = file.Buffered()) {
    size_t n = 0;
    while (n < span.size() && !stop(span[n])) ++n;
    if (item.size() + n > kLongest) {
      file.FailAt(start, pc::kStringTooLong,
                  std::string(what) + " longer than " + std::to_string(kLongest) + " characters");
    }
    item.append(span.data(), n);
    file.Skip(n);
    if (n < span.size()) return;
  }
}

// After an item: one comma or one line end.
void TakeSeparator(pc::InputFile& file) {
  if (file.Peek() == ',') {
    file.Get();
  } else {
    TakeLineEnd(file);
  }
}

// Where the unquoted item from `from` ends: at the first comma, line end or
// Ctrl-Z, or the end of `span`. Sixteen bytes at a time where SSE2 is
// there (on every x86-64): every byte of a list passes here.
size_t UnquotedEnd(std::string_view span, size_t from) {
  size_t end = from;
#if defined(__SSE2__)
  using namespace byte_masks;
  for (; end + 16 <= span.size(); end += 16) {
    const __m128i bytes = Load(span.data() + end);
    const __m128i stops = _mm_or_si128(_mm_or_si128(Equal(bytes, ','), Equal(bytes, '\r')),
                                       _mm_or_si128(Equal(bytes, '\n'), Equal(bytes, '\x1a')));
    if (const uint32_t mask = Bits(stops)) return end + size_t(std::countr_zero(mask));
  }
#endif
  while (end < span.size() && !kUnquotedEnd(span[end])) ++end;
  return end;
}

// A quoted item at `open` that lies, with what follows it up to its
// separator, wholly in `span`: the text between the quotes, and where the
// next item begins.
std::optional<std::pair<std::string_view, size_t>> BufferedQuotedItem(std::string_view span, size_t open) {
  const char* from = span.data() + open + 1;
  const auto* close = static_cast<const char*>(std::memchr(from, '"', span.size() - open - 1));
  if (!close || std::memchr(from, '\x1a', size_t(close - from))) return std::nullopt;  // the file may end first
  if (size_t(close - from) > kLongest) return std::nullopt;                            // the item reader reports it
  size_t k = size_t(close - span.data()) + 1;
  while (k < span.size() && span[k] == ' ') ++k;
  if (k + 1 >= span.size()) return std::nullopt;  // a CR LF may be split, or the file ends
  const char c = span[k];
  const size_t next = c == ',' || c == '\n' ? k + 1 : c == '\r' ? k + 1 + size_t(span[k + 1] == '\n') : k;
  return std::pair(std::string_view(from, size_t(close - from)), next);
}

// The common case in one step: an item that lies, with the comma or line
// end after it, wholly in the bytes read ahead. Gives the item as a view of
// those bytes.
std::optional<std::string_view> BufferedItem(pc::InputFile& file) {
  const std::string_view span = file.Buffered();
  size_t start = 0;
  while (start < span.size() && span[start] == ' ') ++start;
  if (start == span.size()) return std::nullopt;
  if (span[start] == '"') {
    const auto quoted = BufferedQuotedItem(span, start);
    if (quoted) file.Skip(quoted->second);
    return quoted ? std::optional(quoted->first) : std::nullopt;
  }
  const size_t end = UnquotedEnd(span, start);
  if (end + 1 >= span.size() || span[end] == '\x1a') return std::nullopt;  // a CR LF may be split, or the file ends
  if (end - start > kLongest) return std::nullopt;                         // the item reader reports it
  size_t next = end + 1;
  if (span[end] == '\r' && span[next] == '\n') ++next;
  size_t last = end;
  while (last > start && span[last - 1] == ' ') --last;
  file.Skip(next);
  return span.substr(start, last - start);
}
}  // namespace

void ReadItem(pc::InputFile& file, std::string& item) {
  item.clear();
  if (std::optional<std::string_view> view = BufferedItem(file)) {
    item.assign(*view);
    return;
  }
  if (file.AtEnd()) file.Get();  // reading past the end is the input-past-end failure
  const uint64_t start = file.offset();
  while (file.Peek() == ' ') file.Get();
  if (file.Peek() == '"') {
    file.Get();
    TakeUntil(file, item, kQuotedEnd, start, "a quoted item");
    if (file.Peek() == '"') file.Get();
    while (file.Peek() == ' ') file.Get();
    TakeSeparator(file);
    return;
  }
  TakeUntil(file, item, kUnquotedEnd, start, "a line");
  TakeSeparator(file);
  item.erase(item.find_last_not_of(' ') + 1);
}

std::string_view ReadItemView(pc::InputFile& file, std::string& scratch) {
  if (std::optional<std::string_view> view = BufferedItem(file)) return *view;
  ReadItem(file, scratch);
  return scratch;
}

std::string ReadItem(pc::InputFile& file) {
  std::string item;
  ReadItem(file, item);
  return item;
}

std::string ReadLine(pc::InputFile& file) { return file.ReadLine(); }

bool LooksLikeUtf16(std::string_view start) {
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) return true;
  // Sixteen characters tell plain text from UTF-16 (a shorter file: all of it).
  const size_t n = std::min<size_t>(start.size(), 32) & ~size_t(1);
  if (n < 4) return false;
  for (size_t nul : {0, 1}) {
    bool every = true;
    for (size_t i = 0; i < n && every; ++i) every = (start[i] == '\0') == (i % 2 == nul);
    if (every) return true;
  }
  return false;
}

pc::InputFile OpenList(std::string_view name) {
  pc::InputFile file = pc::Machine().files().OpenInput(name);
  if (LooksLikeUtf16(file.Buffered())) {
    throw pc::Failure(pc::kBadFileMode, file.path().filename().string() +
                                            " is saved as UTF-16 text; save it as plain text (ASCII or ANSI) instead");
  }
  return file;
}

void WriteQuotedRecord(pc::OutputFile& file, std::string_view text) {
  // A double quote inside would end the record early when it is read
  // back, and the rest would become records of its own: it is left out.
  if (text.find('"') != std::string_view::npos) {
    std::string kept(text);
    std::erase(kept, '"');
    return WriteQuotedRecord(file, kept);
  }
  // One write per record: records are written by the million.
  char line[256];
  if (text.size() + 4 > sizeof line) {
    file.Write("\"");
    file.Write(text);
    file.Write("\"\r\n");
    return;
  }
  line[0] = '"';
  std::memcpy(line + 1, text.data(), text.size());
  std::memcpy(line + 1 + text.size(), "\"\r\n", 3);
  file.Write(std::string_view(line, text.size() + 4));
}

void RemoveStaleRewrites() {
  for (const char* name : {"WINUMS.DTA", "BALL_SET.DTA"}) pc::Machine().files().RemoveStaleRewrites(name);
}

namespace {
// Every number of a number list in order, until `take` says it has enough.
// A group is a character other than a separator, with the digit after it
// when there is one. VAL reads a group of digits as its digits and "+d"
// as d; every other group (a sign, a point, a letter) as less than 1 or
// not whole, which is no number 1-50.
template <class Take>
void ForEachNumber(std::string_view text, bool listSeparators, Take take) {
  const char* p = text.data();
  const char* const end = p + text.size();
  int16_t position = 0;
  while (p < end) {
    const char c = *p++;
    if (c == ' ' || (listSeparators && (c == '-' || c == ','))) continue;
    const unsigned first = unsigned(c - '0');
    int value = first < 10 ? int(first) : 0;
    if (p < end && unsigned(*p - '0') < 10) {
      const int second = *p++ - '0';
      value = first < 10 ? value * 10 + second : c == '+' ? second : 0;
    }
    if (value >= 1 && value <= 50 && !take(BallNumber{++position, int16_t(value)})) return;
  }
}
}  // namespace

std::vector<BallNumber> SplitNumbers(std::string_view text) {
  std::vector<BallNumber> numbers;
  ForEachNumber(text, false, [&](BallNumber ball) {
    numbers.push_back(ball);
    return true;
  });
  return numbers;
}

void SplitNumbers(std::string_view text, NumberList& numbers, bool listSeparators) {
  numbers.size = 0;
  ForEachNumber(text, listSeparators, [&](BallNumber ball) {
    numbers.balls[numbers.size++] = ball;
    return numbers.size < NumberList::kRoom;
  });
}

}  // namespace drawstat
