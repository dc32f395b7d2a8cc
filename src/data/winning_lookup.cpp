#include "data/winning_lookup.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "base/text.h"
#include "data/data_files.h"

namespace drawstat {

namespace {
constexpr size_t kDateKeys = 1000000;

// The six digits of an eight-character text written dd/dd/dd as one number,
// or -1 for any other text.
int DateKey(const char* t) {
  if (t[2] != '/' || t[5] != '/') return -1;
  int key = 0;
  for (size_t i : {0, 1, 3, 4, 6, 7}) {
    if (!base::IsDigit(t[i])) return -1;
    key = key * 10 + (t[i] - '0');
  }
  return key;
}
int DateKey(std::string_view t) { return t.size() == 8 ? DateKey(t.data()) : -1; }

// The texts the load can look up besides dd/dd/dd: 6 to 8 characters with
// "/" in the third and sixth place.
bool IsOddDateShape(std::string_view t) { return t.size() >= 6 && t.size() <= 8 && t[2] == '/' && t[5] == '/'; }
}  // namespace

WinningLookup::WinningLookup()
    : records_(own_), firstWithDate_(static_cast<int32_t*>(std::calloc(kDateKeys, sizeof(int32_t))), &std::free) {
  if (!firstWithDate_) throw std::bad_alloc();
}

WinningLookup::WinningLookup(pc::InputFile& file) : WinningLookup() {
  // The text is never longer than the file: reserved once from its size.
  std::error_code unknown;
  const uintmax_t bytes = std::filesystem::file_size(file.path(), unknown);
  if (!unknown) own_.Reserve(size_t(std::min<uintmax_t>(bytes, UINT32_MAX / 2)));
  std::string scratch;
  while (!AtEndOfFile(file)) own_.Add(ReadItemView(file, scratch));
  Index();
}

WinningLookup::WinningLookup(RecordList records) : WinningLookup() {
  records_ = records;
  Index();
}

void WinningLookup::Index() {
  for (size_t index = 0; index < records_.size(); ++index) {
    const std::string_view record = records_[index];
    // Every dd/dd/dd anywhere in the record, not just columns 1-8, so that
    // the index finds exactly what a search of the whole text finds.
    for (size_t p = 0; p + 8 <= record.size(); ++p) {
      if (record[p + 2] != '/') continue;
      const int key = DateKey(record.data() + p);
      if (key >= 0 && firstWithDate_[size_t(key)] == 0) firstWithDate_[size_t(key)] = int32_t(index + 1);
    }
  }
}

const std::unordered_map<std::string_view, size_t>& WinningLookup::OddDates() const {
  if (oddDates_) return *oddDates_;
  oddDates_.emplace();
  for (size_t i = 0; i < records_.size(); ++i) {
    const std::string_view record = records_[i];
    for (size_t p = 0; p + 6 <= record.size(); ++p) {
      if (record[p + 2] != '/' || record[p + 5] != '/') continue;
      // The first record keeps it.
      for (size_t n = 6; n <= 8 && p + n <= record.size(); ++n) oddDates_->emplace(record.substr(p, n), i);
    }
  }
  return *oddDates_;
}

std::optional<WinningLookup::Found> WinningLookup::Locate(std::string_view date) const {
  if (records_.empty()) return std::nullopt;
  std::optional<size_t> found;
  if (const int key = DateKey(date); key >= 0) {
    if (firstWithDate_[size_t(key)] != 0) found = size_t(firstWithDate_[size_t(key)] - 1);
  } else if (IsOddDateShape(date)) {
    const auto& odd = OddDates();
    if (const auto it = odd.find(date); it != odd.end()) found = it->second;
  } else {
    // Any other text (the empty one finds the first record at once).
    for (size_t i = 0; i < records_.size() && !found; ++i)
      if (records_[i].find(date) != std::string_view::npos) found = i;
  }
  const size_t index = found.value_or(records_.size() - 1);
  std::string_view record = records_[index];
  if (found) record = record.substr(0, record.find_last_not_of(' ') + 1);
  return Found{index, record, found.has_value()};
}

}  // namespace drawstat
