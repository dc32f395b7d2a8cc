#include "report/figures/data_checks.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

#include "data/data_files.h"
#include "data/winning_lookup.h"
#include "data/winning_records.h"

namespace drawstat::report {

namespace {
constexpr size_t kMostExamples = 5;
constexpr size_t kHeadingBytes = 2048;

// A note's count and first few examples, gathered drawing by drawing.
struct Gathered {
  int64_t count = 0;
  std::vector<NoteExample> examples;
  unsigned concerns = 0;
  void Add(NoteExample example, unsigned about) {
    Add([&] { return std::move(example); }, about);
  }
  // The example made only while there is room for it: a long history may
  // hold millions of drawings of a note.
  template <class Example>
  requires std::is_invocable_r_v<NoteExample, Example>
  void Add(const Example& example, unsigned about) {
    ++count;
    concerns |= about;
    if (examples.size() < kMostExamples) examples.push_back(example());
  }
};

NoteExample DrawingExample(const CountedDrawing& d) {
  NoteExample e{.date = std::string(d.date), .drawingKind = d.kind};
  for (const BallNumber& b : d.balls) e.numbers.push_back(b.number);
  return e;
}

NoteExample DateExample(std::string_view date) { return NoteExample{.date = std::string(date)}; }

// Called for every drawing of a long history: a mask of the numbers seen
// (the load has refused any number outside 1-50 before this).
bool SixDifferent(std::span<const BallNumber> balls, bool& repeated) {
  uint64_t seen = 0;
  repeated = false;
  for (const BallNumber& b : balls) {
    if (b.number < 0 || b.number > 63) continue;
    const uint64_t bit = uint64_t(1) << b.number;
    repeated |= (seen & bit) != 0;
    seen |= bit;
  }
  return balls.size() == 6 && !repeated;
}

// A record of six numbers, each larger than the one before (read without
// allocating: every record of a long history is looked at).
bool Ascending(std::string_view record) {
  NumberList numbers;
  SplitNumbers(WinningNumbersText(record, Separator::kIncluded), numbers);
  const std::span<const BallNumber> balls = numbers.view();
  if (balls.size() != 6) return false;
  for (size_t i = 1; i < balls.size(); ++i)
    if (balls[i].number <= balls[i - 1].number) return false;
  return true;
}
}  // namespace

AscendingLists FindAscendingLists(RecordList records) {
  AscendingLists found;
  size_t i = 0;
  while (i < records.size()) {
    if (!Ascending(records[i])) {
      ++i;
      continue;
    }
    size_t last = i;
    while (last + 1 < records.size() && Ascending(records[last + 1])) ++last;
    if (last > i) {
      found.runs.push_back({i, last});
    } else {
      found.single.push_back(i);
    }
    i = last + 1;
  }
  return found;
}

std::optional<std::string> SimulatedNotice(std::string_view start) {
  start = start.substr(0, kHeadingBytes);
  std::string notice;
  bool saying = false;
  size_t at = 0, lastLine = 0;  // where the last line quoted begins
  while (at < start.size()) {
    size_t end = start.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = start.size();
    std::string_view line = start.substr(at, end - at);
    at = end + (start.substr(end, 2) == "\r\n" ? 2 : 1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) break;  // the heading ends at the first empty line
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    std::string upper(line);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (upper.starts_with("DRAWING MACHINE")) {  // or at the first block, whose date came before
      notice.resize(std::min(notice.size(), lastLine));
      break;
    }
    saying = saying || upper.find("SIMULATED") != std::string::npos;
    lastLine = notice.size();
    if (saying) notice += (notice.empty() ? "" : " ") + std::string(line);
  }
  if (!saying || notice.empty()) return std::nullopt;
  return notice;
}

std::string PretestStart() {
  pc::InputFile file = OpenList("PRETEST.TXT");
  std::string start;
  while (start.size() < kHeadingBytes) {
    const std::string_view ahead = file.Buffered();
    if (ahead.empty()) break;
    const size_t n = std::min(ahead.size(), kHeadingBytes - start.size());
    start += ahead.substr(0, n);
    file.Skip(n);
  }
  return start;
}

std::vector<Note> NotesAbout(std::span<const Note> notes, unsigned concerns) {
  std::vector<Note> chosen;
  for (const Note& n : notes)
    if (n.concerns & concerns) chosen.push_back(n);
  return chosen;
}

CheckedTally CheckTally(RecordList records, std::string_view pretestStart) {
  const AscendingLists ascending = FindAscendingLists(records);
  std::vector<bool> notInOrder(records.size());
  for (const auto& [first, last] : ascending.runs)
    for (size_t i = first; i <= last; ++i) notInOrder[i] = true;

  CheckedTally t;
  t.wholeDrawings = std::make_unique<TallyCube>();
  t.drawnOrder = std::make_unique<TallyCube>();
  Gathered noRecord, counted, repeated, fewer;
  int64_t preTestsOfNoRecord = 0, preTests = 0, blocks = 0;
  std::vector<bool> countedRecord(records.size());
  const auto observe = [&](const CountedDrawing& d) {
    const unsigned about = d.kind == 0 ? kAboutWinning : kAboutPreTests;
    ++(d.kind == 0 ? blocks : preTests);
    if (!d.dateInRecords) {
      if (d.kind == 0) noRecord.Add([&] { return DateExample(d.date); }, kAboutWinning | kAboutPreTests);
      if (d.kind != 0) ++preTestsOfNoRecord;
      return;
    }
    if (d.kind == 0 && d.record) {
      if (countedRecord.at(*d.record)) return counted.Add([&] { return DateExample(d.date); }, kAboutWinning);
      countedRecord.at(*d.record) = true;
    }
    bool twice = false;
    if (!SixDifferent(d.balls, twice)) return (twice ? repeated : fewer).Add([&] { return DrawingExample(d); }, about);
    const bool inOrder = d.kind != 0 || !d.record || !notInOrder.at(*d.record);
    // Positions 1-6 of numbers 1-50 of the drawing's machine, ball set and
    // kind, one after the other. The load has counted these very numbers
    // into its own cube, refusing any outside it or past its range, and
    // these cubes count a part of its drawings: no index or count to check.
    int16_t* const whole = &t.wholeDrawings->counts(d.machine, d.ballSet, d.kind, 1, 1);
    int16_t* const ordered = &t.drawnOrder->counts(d.machine, d.ballSet, d.kind, 1, 1);
    for (const BallNumber& b : d.balls) {
      const size_t at = size_t(b.position - 1) * TallyCube::kNumbers + size_t(b.number - 1);
      ++whole[at];
      if (inOrder) ++ordered[at];
    }
  };
  t.asCounted = CountTallyCube(WinningLookup(records), StepOnly, observe);

  const auto add = [&](NoteKind kind, const Gathered& g) {
    if (g.count > 0)
      t.notes.push_back({.kind = kind, .count = g.count, .examples = g.examples, .concerns = g.concerns});
  };
  int64_t inRuns = 0;
  Gathered runs, single;
  for (const auto& [first, last] : ascending.runs) {
    inRuns += int64_t(last - first + 1);
    // Newest first: the run's last record is its oldest drawing.
    runs.Add(NoteExample{.date = std::string(WinningDate(records[last])),
                         .lastDate = std::string(WinningDate(records[first])),
                         .lists = int64_t(last - first + 1)},
             kAboutOrder);
  }
  for (size_t i : ascending.single) single.Add(DateExample(WinningDate(records[i])), kAboutOrder);
  if (runs.count > 0)
    t.notes.push_back({.kind = NoteKind::kNotInDrawnOrder,
                       .count = inRuns,
                       .examples = runs.examples,
                       .concerns = kAboutOrder,
                       .runs = runs.count});
  add(NoteKind::kAscendingByChance, single);
  if (single.count > 0) t.notes.back().byChance = double(int64_t(records.size()) - inRuns) / 720;  // one in 720 orders
  add(NoteKind::kDateInNoRecord, noRecord);
  if (noRecord.count > 0) t.notes.back().preTests = preTestsOfNoRecord;
  add(NoteKind::kRecordCountedAgain, counted);
  // Winning records that no block names: the program's pass over PRETEST.TXT never reaches them.
  Gathered noBlock;
  for (size_t i = 0; i < records.size() && !records[i].empty(); ++i)
    if (!countedRecord[i]) noBlock.Add(DateExample(WinningDate(records[i])), kAboutWinning);
  add(NoteKind::kNoPretestBlock, noBlock);
  add(NoteKind::kRepeatedNumbers, repeated);
  add(NoteKind::kFewerThanSixNumbers, fewer);
  // Only where the file gave a drawing its machine and ball set.
  if (const std::optional<std::string> notice = SimulatedNotice(pretestStart); notice && blocks > 0) {
    t.notes.push_back({.kind = NoteKind::kSimulatedPretests,
                       .count = preTests,
                       .concerns = kAboutPreTests | kAboutGroups,
                       .quoted = *notice});
  }
  return t;
}

}  // namespace drawstat::report
