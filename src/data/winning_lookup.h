#pragma once
// WINUMS.DTA read once for the data load, with an index from each drawing
// date to the first record that holds it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/winning_records.h"
#include "pc/files.h"

namespace drawstat {

class WinningLookup {
 public:
  // Reads every record of the file in one pass, and keeps them.
  explicit WinningLookup(pc::InputFile& file);
  // Records kept elsewhere, which must outlive the lookup: it points into
  // them instead of copying them.
  explicit WinningLookup(RecordList records);
  // It points into its own records: it stays where it was made.
  WinningLookup(WinningLookup&&) = delete;

  struct Found {
    size_t index;  // of the record in the file
    std::string_view record;
    bool holdsDate;  // the record contains the date (false: the search fell back on the last record)
  };
  // Where a search from the first record for one that contains `date`
  // anywhere in its text stops: that record without its trailing blanks;
  // when no record contains it, the last record as read; nothing when the
  // file holds no record.
  std::optional<Found> Locate(std::string_view date) const;
  std::optional<std::string_view> Find(std::string_view date) const {
    const std::optional<Found> found = Locate(date);
    return found ? std::optional(found->record) : std::nullopt;
  }
  size_t size() const { return records_.size(); }
  // The line of the file on which record `index` begins.
  uint64_t LineOf(size_t index) const { return RecordLine(records_, index); }

 private:
  WinningLookup();
  void Index();
  const std::unordered_map<std::string_view, size_t>& OddDates() const;

  RecordTexts own_;  // the records read from a file
  RecordList records_;
  // For every date written dd/dd/dd (as a number 0-999999): 1 + the index
  // of the first record holding it anywhere, or 0. Zeroed by calloc, so
  // that only the pages of the dates present are ever touched.
  std::unique_ptr<int32_t[], void (*)(void*)> firstWithDate_;
  // The other dates the load makes: every text of 6, 7 or 8 characters
  // with "/" in its third and sixth place (from malformed date items and
  // years of three characters: "07/1X/00", "07/15/", "07/15/9"), to the
  // first record holding it. Made at the first such search, so that a
  // list full of them is not searched record by record for each one.
  mutable std::optional<std::unordered_map<std::string_view, size_t>> oddDates_;
};

}  // namespace drawstat
