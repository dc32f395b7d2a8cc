#include "data/test_numbers.h"

#include <algorithm>

#include "base/text.h"
#include "data/number_groups.h"
#include "data/winning_import.h"
#include "data/winning_records.h"
#include "pc/errors.h"
#include "runtime/checked_table.h"

namespace drawstat {

namespace {

std::array<std::string, 6> FirstSix(std::vector<std::string> groups) {
  std::array<std::string, 6> slots;
  std::move(groups.begin(), groups.begin() + std::ptrdiff_t(std::min(groups.size(), slots.size())), slots.begin());
  return slots;
}
}  // namespace

std::string AcceptTestNumber(std::string_view reply) {
  Table<std::string, 0, 6> slots;
  int collected = 0;
  for (size_t k = 0; k < reply.size(); ++k) {
    if (!base::IsDigit(reply[k])) continue;
    const size_t length = k + 1 < reply.size() && base::IsDigit(reply[k + 1]) ? 2 : 1;
    // Seven slots are enough to tell that a reply has too many numbers.
    if (collected > 6) return {};
    std::string number(reply.substr(k, length));
    k += length - 1;
    const int value = std::stoi(number);
    if (value < 1 || value > 50) return {};
    slots[collected++] = std::move(number);
  }
  if (collected != 6) return {};
  for (int i = 0; i < 6; ++i)
    for (int j = i + 1; j < 6; ++j)
      if (slots[i] == slots[j]) return {};
  std::string result;
  for (int i = 0; i < 6; ++i) result += slots[i] + " ";
  return result + " ";
}

int CountMatches(std::string_view testText, std::string_view drawingText) {
  const auto test = FirstSix(NumberGroups(NormaliseNumberList(testText), " "));
  const auto drawing = FirstSix(NumberGroups(NormaliseNumberList(drawingText), " "));
  // An unfilled slot is no number, so it matches nothing.
  int count = 0;
  // The count runs over the test side: a group repeated there counts each time the drawing holds
  // it.
  for (const std::string& t : test)
    if (!t.empty() && std::find(drawing.begin(), drawing.end(), t) != drawing.end()) ++count;
  return count;
}

std::array<std::string, 6> MatchingGroups(std::string_view testText) { return FirstSix(NumberGroups(testText, " -")); }

RecordMatch MatchRecord(std::span<const std::string> testGroups, std::string_view record) {
  RecordMatch result;
  // All groups of the record are walked, not just six, so a record repeating a matching number can
  // bring the count above six.
  for (std::string& group : NumberGroups(WinningNumbersText(record, Separator::kSkipped), " ")) {
    const bool matched = std::find(testGroups.begin(), testGroups.end(), group) != testGroups.end();
    result.matches += matched ? 1 : 0;
    result.groups.push_back({std::move(group), matched});
  }
  return result;
}

void FailOnMoreThanSix(RecordList records, size_t index) {
  FailOnRecord(RecordLine(records, index), records[index], pc::kSubscriptOutOfRange, "has more than six numbers");
}

MatchTally TallyMatches(std::string_view testText, RecordList records) {
  const auto test = MatchingGroups(testText);
  MatchTally tally;
  for (size_t i = 0; i < records.size() && !records[i].empty(); ++i) {
    const std::string_view record = records[i];
    const int matches = MatchRecord(test, record).matches;
    // Must come before the tally, whose array ends at index 6; the call does not return.
    if (matches > 6) FailOnMoreThanSix(records, i);
    ++tally.drawings[size_t(matches)];
    ++tally.listed;
    // Each later hit overwrites the one before, so with the newest record first the oldest date
    // remains.
    if (matches >= 6) tally.wonDate = WinningDate(record);
  }
  return tally;
}

}  // namespace drawstat
