#pragma once
// The readers and the writer of every data file.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/files.h"

namespace drawstat {

// The next item: items are separated by commas and line ends; an item in
// double quotes keeps commas, blanks and line ends. Reading at the end of
// the file is the input-past-end failure.
std::string ReadItem(pc::InputFile& file);
void ReadItem(pc::InputFile& file, std::string& item);  // into `item`, reusing its storage
// The next item without copying it where it can: a view of the bytes read
// ahead, or of `scratch`. Valid until the next read of the file.
std::string_view ReadItemView(pc::InputFile& file, std::string& scratch);
// The next whole line, without its line end.
std::string ReadLine(pc::InputFile& file);
// Consumes a line end at the read position (CR LF, LF or CR alone); false when there is none.
bool TakeLineEnd(pc::InputFile& file);
// True when nothing is left to read (a Ctrl-Z ends a file).
inline bool AtEndOfFile(pc::InputFile& file) { return file.AtEnd(); }
// Whether the start of a file shows it saved as UTF-16: a byte-order mark
// (FF FE or FE FF), or a NUL byte in every other place with none between.
bool LooksLikeUtf16(std::string_view start);
// Opens a list that comes from outside (WINNGNOS.TXT, PRETEST.TXT). One
// saved as UTF-16 would read as items the readers never recognise (a list
// of no drawings, pre-tests that count nothing): it is refused, saying how
// to save it.
pc::InputFile OpenList(std::string_view name);
// A list that another program wrote while it was read (an editor saving
// it, a download) may have been read part old, part new, or cut short: then
// this throws the failure that says so. For the end of a pass over a list,
// and for a fault found in it, which is then the change's.
void RefuseIfChanged(const pc::InputFile& list);
// A double quote, the text, a double quote, CR LF.
void WriteQuotedRecord(pc::OutputFile& file, std::string_view text);
// Removes what runs killed part-way left of their rewrites of WINUMS.DTA
// and BALL_SET.DTA (their temporary files); for the start of a run.
void RemoveStaleRewrites();

// A lotto number with its ball position (1, 2, 3 ... in order of appearance).
struct BallNumber {
  int16_t position;
  int16_t number;
  bool operator==(const BallNumber&) const = default;
};
// BASIC's UCASE$: a-z to A-Z, every other character as it is.
std::string UpperCase(std::string text);
// The place 1-6 of a pre-test item by how it begins (FIRST to SIXTH), 0 for none.
int PreTestPlace(std::string_view item);
// BASIC's VAL: the number at the start of the text (after blanks), 0 when there is none.
double LeadingValue(std::string_view text);

// The numbers 1-50 of a number list, read in groups of one or two characters.
std::vector<BallNumber> SplitNumbers(std::string_view text);

// The same numbers without allocating, for the load: at most the first
// seven, since a seventh is already one more than a drawing holds.
struct NumberList {
  static constexpr size_t kRoom = 7;
  std::array<BallNumber, kRoom> balls;
  size_t size = 0;
  std::span<const BallNumber> view() const { return std::span(balls).first(size); }
};
// With `listSeparators`, "-" and "," separate groups as blanks do: the
// numbers of NormaliseNumberList(text), without making that text.
void SplitNumbers(std::string_view text, NumberList& numbers, bool listSeparators = false);

}  // namespace drawstat
