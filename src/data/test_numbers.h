#pragma once
// Test numbers: six numbers of the user's, checked against past drawings.
// Numbers are compared as text, as the lottery wrote them: 5 and 05 differ.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/winning_records.h"

namespace drawstat {

// A reply to the test-number entry: its six numbers, each followed by a
// blank, plus one more blank; empty when the reply is not six different
// numbers from 1 to 50. Every non-digit separates numbers, and a run of
// digits is cut after every second one.
std::string AcceptTestNumber(std::string_view reply);

// The bell-curve graph's rule: how many numbers of `testText` the drawing
// lists too, six groups of each side taking part.
int CountMatches(std::string_view testText, std::string_view drawingText);

// The test-number analysis' rule. The groups of a test text that take part
// in matching: its first six (separators blank and "-"), empty past its end.
std::array<std::string, 6> MatchingGroups(std::string_view testText);

struct GroupMatch {
  std::string group;
  bool matched;
};
// The groups of a winning record's numbers (columns 10 on) in order, each
// marked when it equals one of `testGroups`, and how many were.
struct RecordMatch {
  std::vector<GroupMatch> groups;
  int matches = 0;
};
RecordMatch MatchRecord(std::span<const std::string> testGroups, std::string_view record);
// A drawing that shares more than six numbers with a test number lists more
// than six: the fault of entry `index` of the `records` of WINUMS.DTA.
[[noreturn]] void FailOnMoreThanSix(RecordList records, size_t index);

// The analysis of a test number over the records, newest first, up to the
// first empty one; a drawing that shares more than six ends it, as it ends
// the listing of the analysis.
struct MatchTally {
  std::array<int64_t, 7> drawings{};  // index k: drawings sharing k numbers
  int64_t listed = 0;                 // drawings compared
  std::string wonDate;                // the oldest drawing that shared six, or empty
};
MatchTally TallyMatches(std::string_view testText, RecordList records);

}  // namespace drawstat
