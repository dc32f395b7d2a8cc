/*
 * Counts the drawings of PRETEST.TXT into three cubes and writes notes on what was unusual or left
 * out. CheckTally leads: it first finds the winning lists in ascending order, then hands a
 * callback to the tally count, which sees one drawing at a time and adds those that pass to the
 * two cubes for the tests. What fails is gathered as a count with a few examples. The notes are
 * worded after the count, since their numbers are complete only then.
 */
#include "report/data_checks.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

#include "data/data_files.h"
#include "data/winning_lookup.h"
#include "data/winning_records.h"
#include "report/table.h"

namespace drawstat::report {

namespace {
// Limits the examples kept, not the count, which goes on rising.
constexpr size_t kMostExamples = 5;
// Shared by the reader of the file's beginning and the search for the notice, so both stop at the
// same byte.
constexpr size_t kHeadingBytes = 2048;

// A note's count and first few examples, gathered drawing by drawing.
struct Gathered {
  int64_t count = 0;
  std::vector<std::string> examples;
  // The kAbout bits of everything added, joined by "or": a note met in a winning drawing (2) and
  // in a pre-test (4) ends with 6.
  unsigned concerns = 0;
  void Add(std::string example, unsigned about) {
    // The string may be moved out because the other overload calls the function at most once.
    Add([&] { return std::move(example); }, about);
  }
  // The example made only while there is room for it: a long history may
  // hold millions of drawings of a note.
  template <class Example>
  requires std::is_invocable_r_v<std::string, Example>
  void Add(const Example& example, unsigned about) {
    ++count;
    concerns |= about;
    if (examples.size() < kMostExamples) examples.push_back(example());
  }
};

// The numbers keep the order in which they are given, without sorting, so a repeated number shows
// where it fell.
std::string NumbersText(std::span<const BallNumber> balls) {
  std::string text;
  for (const BallNumber& b : balls) text += (text.empty() ? "" : "-") + std::to_string(b.number);
  return text.empty() ? "no number" : text;
}

std::string DrawingName(const CountedDrawing& d) {
  // Indexed by the kind: 0 is the winning drawing and has its own wording, 1 to 6 are the
  // pre-tests. A larger kind would read past the table.
  static constexpr const char* kPlaces[] = {"", "first", "second", "third", "fourth", "fifth", "sixth"};
  return std::string(d.date) + (d.kind == 0 ? " winning drawing" : std::string(" ") + kPlaces[d.kind] + " pre-test") +
         ": " + NumbersText(d.balls);
}

// Called for every drawing of a long history: a mask of the numbers seen
// (the load has refused any number outside 1-50 before this).
bool SixDifferent(std::span<const BallNumber> balls, bool& repeated) {
  uint64_t seen = 0;
  repeated = false;
  for (const BallNumber& b : balls) {
    // A shift by a negative amount or by 64 and more is undefined, hence the bounds.
    if (b.number < 0 || b.number > 63) continue;
    const uint64_t bit = uint64_t(1) << b.number;
    // The bit must be tested before it is set. With 3, 7, 3 the second 3 finds bit 8 already in
    // the mask.
    repeated |= (seen & bit) != 0;
    seen |= bit;
  }
  // False with `repeated` unset means that the count of balls was not six; the caller uses this to
  // choose between two notes.
  return balls.size() == 6 && !repeated;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  // Gives "a", "a and b" or "a, b and c". The first item is tested before the last, so a single
  // one gets no "and".
  for (size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return text;
}

// The examples in brackets: " (a, b and c)", or " (such as a and b)" when there are more.
std::string Such(const Gathered& g) {
  return (g.count > int64_t(g.examples.size()) ? " (such as " : " (") + Joined(g.examples) + ")";
}

std::string Plural(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A record of six numbers, each larger than the one before (read without
// allocating: every record of a long history is looked at).
bool Ascending(std::string_view record) {
  NumberList numbers;
  SplitNumbers(WinningNumbersText(record, Separator::kIncluded), numbers);
  const std::span<const BallNumber> balls = numbers.view();
  // A list that does not give six numbers is not ascending, and so it ends a run.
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
    // Extends the run as far as it goes; `last` is inclusive. If records 2, 3, 4 and 7 are
    // ascending, the result is the run {2, 4} and the single 7.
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
  size_t at = 0;
  while (at < start.size()) {
    size_t end = start.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = start.size();
    std::string_view line = start.substr(at, end - at);
    // "\r\n" is stepped over as one line end. Taken as two, it would leave an empty line between
    // them and end the heading after its first line.
    at = end + (start.substr(end, 2) == "\r\n" ? 2 : 1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) break;  // the heading ends at the first empty line
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    std::string upper(line);
    // The upper-case copy serves the search; the notice keeps the file's own letters. The cast is
    // needed because toupper is undefined for negative values.
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    // Once set it stays set, so the lines after the one with the word are taken too, up to the end
    // of the heading.
    saying = saying || upper.find("SIMULATED") != std::string::npos;
    if (saying) notice += (notice.empty() ? "" : " ") + std::string(line);
  }
  if (!saying) return std::nullopt;
  return notice;
}

std::string PretestStart() {
  pc::InputFile file = OpenList("PRETEST.TXT");
  std::string start;
  // One buffer may hold less than is wanted, so pieces are joined until the limit is reached or
  // nothing more comes. Each piece is copied before Skip moves past it.
  while (start.size() < kHeadingBytes) {
    const std::string_view ahead = file.Buffered();
    if (ahead.empty()) break;
    const size_t n = std::min(ahead.size(), kHeadingBytes - start.size());
    start += ahead.substr(0, n);
    file.Skip(n);
  }
  return start;
}

// One shared bit is enough to choose a note. The notes are copied in their old order.
std::vector<Note> NotesAbout(std::span<const Note> notes, unsigned concerns) {
  std::vector<Note> chosen;
  for (const Note& n : notes)
    if (n.concerns & concerns) chosen.push_back(n);
  return chosen;
}

CheckedTally CheckTally(RecordList records, std::string_view pretestStart) {
  const AscendingLists ascending = FindAscendingLists(records);
  // Marks by record index the lists that belong to runs. Single ascending lists stay unmarked and
  // count as drawn.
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
    // Counted before any check, so the totals include drawings that are left out below.
    ++(d.kind == 0 ? blocks : preTests);
    if (!d.dateInRecords) {
      if (d.kind == 0) noRecord.Add([&] { return std::string(d.date); }, kAboutWinning | kAboutPreTests);
      if (d.kind != 0) ++preTestsOfNoRecord;
      return;
    }
    if (d.kind == 0 && d.record) {
      // A later block with the same date loses its winning drawing here, while its pre-tests go on
      // to be counted. The record is marked before its numbers are checked, so a faulty one is not
      // reported twice as faulty.
      if (countedRecord.at(*d.record)) return counted.Add([&] { return std::string(d.date); }, kAboutWinning);
      countedRecord.at(*d.record) = true;
    }
    bool twice = false;
    // A repeat decides first: five balls with one number twice go under repeated numbers, not
    // under too few.
    if (!SixDifferent(d.balls, twice)) return (twice ? repeated : fewer).Add([&] { return DrawingName(d); }, about);
    // Pre-tests, and winning drawings without a record index, count as in drawn order, as the runs
    // were looked for in the winning records alone.
    const bool inOrder = d.kind != 0 || !d.record || !notInOrder.at(*d.record);
    // Positions 1-6 of numbers 1-50 of the drawing's machine, ball set and
    // kind, one after the other. The load has counted these very numbers
    // into its own cube, refusing any outside it or past its range, and
    // these cubes count a part of its drawings: no index or count to check.
    int16_t* const whole = &t.wholeDrawings->counts(d.machine, d.ballSet, d.kind, 1, 1);
    int16_t* const ordered = &t.drawnOrder->counts(d.machine, d.ballSet, d.kind, 1, 1);
    for (const BallNumber& b : d.balls) {
      // With 50 numbers to a position, ball 2 showing number 5 lands at 1 * 50 + 4 = 54.
      const size_t at = size_t(b.position - 1) * TallyCube::kNumbers + size_t(b.number - 1);
      ++whole[at];
      if (inOrder) ++ordered[at];
    }
  };
  // Fills all three cubes in one pass: the count returns its own, and `observe` adds to the other
  // two on the way. The totals used in the notes below are ready after this call.
  t.asCounted = CountTallyCube(WinningLookup(records), StepOnly, observe);

  const auto add = [&](const char* kind, const Gathered& g, const std::string& text) {
    if (g.count > 0) t.notes.push_back({kind, g.count, g.examples, text, g.concerns});
  };
  int64_t inRuns = 0;
  Gathered runs, single;
  for (const auto& [first, last] : ascending.runs) {
    // Both ends belong to the run, so {2, 4} adds 3.
    inRuns += int64_t(last - first + 1);
    // Newest first: the run's last record is its oldest drawing.
    runs.Add(std::string(WinningDate(records[last])) + " to " + std::string(WinningDate(records[first])) + ", " +
                 std::to_string(last - first + 1) + " lists",
             kAboutOrder);
  }
  for (size_t i : ascending.single) single.Add(std::string(WinningDate(records[i])), kAboutOrder);
  if (runs.count > 0) {
    // Pushed directly rather than through `add`, because the note's count is the number of lists,
    // while `runs` counts the runs.
    t.notes.push_back({"not_in_drawn_order", inRuns, runs.examples,
                       Plural(inRuns, "winning list is", "winning lists are") + " in ascending order in " +
                           Plural(runs.count, "run", "runs") + " that chance alone would hardly make" + Such(runs) +
                           ", not in the order drawn: ball 1 there is the smallest number. They are left out of "
                           "every ball-position selection and kept in the selections of all six balls.",
                       kAboutOrder});
  }
  // Six different numbers have 720 orders, one of them ascending. Lists in runs are taken off
  // first: 7,210 records with 10 in runs leave 7,200, so about 10.0 are expected.
  add("ascending_by_chance", single,
      Plural(single.count, "more winning list is", "more winning lists are") + " in ascending order alone" +
          Such(single) + "; chance makes about " + Fixed(double(int64_t(records.size()) - inRuns) / 720, 1) +
          " of so many lists ascending (one in 720), so " + (single.count == 1 ? "it counts" : "they count") +
          " as drawn.");
  const auto leftOut = [](const Gathered& g) { return g.count == 1 ? "it is left out." : "they are left out."; };
  const bool oneDate = noRecord.count == 1;
  add("date_in_no_record", noRecord,
      Plural(noRecord.count, "drawing date of PRETEST.TXT is", "drawing dates of PRETEST.TXT are") +
          " in no winning record" + Such(noRecord) + ". " + (oneDate ? "Its block" : "Their blocks") +
          " (the winning drawing" + (oneDate ? "" : "s") + " and " +
          Plural(preTestsOfNoRecord, "pre-test", "pre-tests") + ") " + (oneDate ? "is" : "are") +
          " left out: the program counts the last winning record for such a date, another drawing's numbers, and "
          "the report never counts a drawing against another.");
  add("record_counted_again", counted,
      Plural(counted.count, "block of PRETEST.TXT names", "blocks of PRETEST.TXT name") +
          " a drawing date that an earlier block names too" + Such(counted) + ": the winning record is counted once.");
  add("repeated_numbers", repeated,
      Plural(repeated.count, "drawing lists", "drawings list") + " a number more than once" + Such(repeated) +
          ". The tests take six different numbers a drawing: " + leftOut(repeated));
  add("fewer_than_six_numbers", fewer,
      Plural(fewer.count, "drawing has", "drawings have") +
          " fewer than six numbers from 1 to 50, one out of range or missing" + Such(fewer) +
          ". The tests take six numbers a drawing: " + leftOut(fewer));
  // Only where the file gave a drawing its machine and ball set.
  if (const std::optional<std::string> notice = SimulatedNotice(pretestStart); notice && blocks > 0) {
    // The count is that of all pre-tests met, also those left out, and the whole notice is the
    // single example.
    t.notes.push_back({"simulated_pretests",
                       preTests,
                       {*notice},
                       "PRETEST.TXT says of its " + Plural(preTests, "pre-test", "pre-tests") + ": \"" + *notice +
                           "\" What the report finds about pre-tests, machines and ball sets then describes that "
                           "generator, not the lottery.",
                       kAboutPreTests | kAboutGroups});
  }
  return t;
}

}  // namespace drawstat::report
