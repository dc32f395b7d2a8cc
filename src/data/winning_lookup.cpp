#include "data/winning_lookup.h"

#include <cstdlib>
#include <new>

#include "data/data_files.h"
#include "data/winning_records.h"

namespace drawstat {

namespace {
constexpr size_t kDateKeys = 1000000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The six digits of an eight-character text written dd/dd/dd as one number,
// or -1 for any other text.
int DateKey(std::string_view t) {
  if (t.size() != 8 || t[2] != '/' || t[5] != '/') return -1;
  int key = 0;
  for (size_t i : {0, 1, 3, 4, 6, 7}) {
    if (!IsDigit(t[i])) return -1;
    key = key * 10 + (t[i] - '0');
  }
  return key;
}
}  // namespace

WinningLookup::WinningLookup()
    : firstWithDate_(static_cast<int32_t*>(std::calloc(kDateKeys, sizeof(int32_t))), &std::free) {
  if (!firstWithDate_) throw std::bad_alloc();
}

WinningLookup::WinningLookup(pc::InputFile& file) : WinningLookup() {
  std::string record;
  while (!AtEndOfFile(file)) {
    ReadItem(file, record);
    Add(record);
  }
}

WinningLookup::WinningLookup(std::span<const std::string> records) : WinningLookup() {
  for (const std::string& record : records) Add(record);
}

void WinningLookup::Add(std::string_view record) {
  const auto index = int32_t(starts_.size());
  starts_.push_back(text_.size());
  text_ += record;
  // Every dd/dd/dd anywhere in the record, not just columns 1-8, so that
  // the index finds exactly what a search of the whole text finds.
  for (size_t p = 0; p + 8 <= record.size(); ++p) {
    const int key = DateKey(record.substr(p, 8));
    if (key >= 0 && firstWithDate_[size_t(key)] == 0) firstWithDate_[size_t(key)] = index + 1;
  }
}

uint64_t WinningLookup::LineOf(size_t index) const {
  uint64_t line = 1;
  for (size_t i = 0; i < index && i < starts_.size(); ++i) line += LinesOfRecord(Record(i));
  return line;
}

std::string_view WinningLookup::Record(size_t i) const {
  const size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
  return std::string_view(text_).substr(starts_[i], end - starts_[i]);
}

const std::unordered_map<std::string_view, size_t>& WinningLookup::OddDates() const {
  if (oddDates_) return *oddDates_;
  oddDates_.emplace();
  for (size_t i = 0; i < starts_.size(); ++i) {
    const std::string_view record = Record(i);
    for (size_t p = 0; p + 6 <= record.size(); ++p) {
      if (record[p + 2] != '/' || record[p + 5] != '/') continue;
      oddDates_->emplace(record.substr(p, 6), i);  // the first record keeps it
      if (p + 8 <= record.size()) oddDates_->emplace(record.substr(p, 8), i);
    }
  }
  return *oddDates_;
}

std::optional<WinningLookup::Found> WinningLookup::Locate(std::string_view date) const {
  if (starts_.empty()) return std::nullopt;
  std::optional<size_t> found;
  if (const int key = DateKey(date); key >= 0) {
    if (firstWithDate_[size_t(key)] != 0) found = size_t(firstWithDate_[size_t(key)] - 1);
  } else if ((date.size() == 6 || date.size() == 8) && date[2] == '/' && date[5] == '/') {
    const auto& odd = OddDates();
    if (const auto it = odd.find(date); it != odd.end()) found = it->second;
  } else {
    // Any other text (the empty one finds the first record at once).
    for (size_t i = 0; i < starts_.size() && !found; ++i)
      if (Record(i).find(date) != std::string_view::npos) found = i;
  }
  if (!found) return Found{starts_.size() - 1, Record(starts_.size() - 1), false};
  std::string_view record = Record(*found);
  const size_t last = record.find_last_not_of(' ');
  return Found{*found, record.substr(0, last == std::string_view::npos ? 0 : last + 1), true};
}

}  // namespace drawstat
