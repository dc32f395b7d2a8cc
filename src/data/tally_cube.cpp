#include "data/tally_cube.h"

#include <functional>
#include <optional>

#include "data/ball_set_file.h"
#include "data/data_files.h"
#include "data/winning_import.h"
#include "data/winning_lookup.h"
#include "data/winning_records.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/basic.h"
#include "runtime/program_start.h"

namespace drawstat {

namespace {
std::unique_ptr<TallyCube> installed;

const AtProgramStart reset([] { installed.reset(); });

constexpr const char* kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                   "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

bool Has(std::string_view item, std::string_view word) { return item.find(word) != std::string_view::npos; }

// What the reading of PRETEST.TXT knows about the drawing it is in.
struct ReadingState {
  int machine = 1;
  int ballSet = 0;  // none yet
  int kind = 1;
  std::string DrawingDate;
};

// mm/dd/yy from a date item (month m, day in its last two characters) and
// the year item after it.
std::string BuildDrawingDate(int month, std::string_view item, std::string_view yearItem) {
  std::string date = month < 10 ? "0" + std::to_string(month) : std::to_string(month);
  const std::string_view day = item.substr(item.size() - 2);
  date += '/';
  if (LeadingValue(day) < 10) {
    date += '0';
    date += day.back();
  } else {
    date += day;
  }
  date += '/';
  if (yearItem.size() > 2) date += yearItem.substr(2, 2);
  return date;
}

// Counts a number text. What the cube refuses (an index outside it, a count
// past its range) ends the load; `fault` (which does not return) gives
// the failure the words and the place of the drawing at fault.
using Fault = std::function<void(int16_t kind, const std::string& what)>;

// Returns the numbers counted.
std::vector<BallNumber> CountNumberText(TallyCube& cube, const ReadingState& s, std::string_view text,
                                        const Fault& fault) {
  std::vector<BallNumber> balls = SplitNumbers(text);
  for (const BallNumber& ball : balls) {
    if (ball.position > TallyCube::kPositions) fault(pc::kSubscriptOutOfRange, "more than six numbers");
    try {
      cube.Add(s.machine, s.ballSet, s.kind, ball.position, ball.number);
    } catch (const pc::Failure& failure) {
      fault(failure.kind(), failure.kind() == pc::kOverflow
                                ? "number " + std::to_string(ball.number) + " counted more than 32767 times"
                                : failure.what());
    }
  }
  return balls;
}

// The winning drawing of a ball-set item: the record the drawing date finds.
void CountWinningDrawing(TallyCube& cube, ReadingState& s, const WinningLookup& records, std::string_view ballSetItem,
                         const Fault& itemFault, const DrawingObserver& observer) {
  s.kind = 0;
  // With no record at all, the ball-set item stands in for one.
  const std::optional<WinningLookup::Found> found = records.Locate(s.DrawingDate);
  const std::string_view record = found ? found->record : ballSetItem;
  const auto observe = [&](std::span<const BallNumber> balls) {
    if (observer)
      observer({s.machine, s.ballSet, 0, s.DrawingDate, found && found->holdsDate,
                found ? std::optional(found->index) : std::nullopt, balls});
  };
  // A record without numbers (shorter than date and separator) counts nothing.
  const std::string_view numbers = WinningNumbersText(record, Separator::kSkipped);
  if (numbers.empty()) return observe({});
  observe(CountNumberText(cube, s, numbers, [&](int16_t kind, const std::string& what) {
    // Too many numbers are the record's fault; a count too high is the load's.
    if (kind != pc::kSubscriptOutOfRange) itemFault(kind, what);
    if (found) FailOnRecord(records.LineOf(found->index), record, kind, "has " + what);
    itemFault(kind, "the winning drawing of this ball set has " + what);
  }));
}

// The winning records are `given`, or else WINUMS.DTA.
void FillTallyCube(TallyCube& cube, const LoadProgress& progress, const WinningLookup* given,
                   const DrawingObserver& observer) {
  ReadingState s;
  // WINUMS.DTA is read once, at the first ball-set item, instead of being
  // searched from the top for every drawing.
  std::optional<WinningLookup> read;
  const auto records = [&]() -> const WinningLookup& {
    if (given) return *given;
    if (!read) {
      pc::InputFile file = pc::Machine().files().OpenInput("WINUMS.DTA");
      read.emplace(file);
    }
    return *read;
  };
  pc::InputFile pretest = OpenList("PRETEST.TXT");
  int steps = 0;
  for (;;) {
    if (++steps == 60) {
      steps = 0;
      progress();
    }
    if (AtEndOfFile(pretest)) break;
    const uint64_t start = pretest.offset();
    const Fault fault = [&](int16_t kind, const std::string& what) { pretest.FailAt(start, kind, what); };
    std::string item = UpperCase(RightTrimmed(ReadItem(pretest)));
    for (int m = 1; m <= 12; ++m) {
      if (!Has(item, kMonths[m - 1])) continue;
      // The year is the next item, and the tests below look at it instead.
      if (AtEndOfFile(pretest)) fault(pc::kInputPastEnd, "the file ends after a date, before its year");
      std::string year = ReadItem(pretest);
      s.DrawingDate = BuildDrawingDate(m, item, year);
      item = std::move(year);
      break;
    }
    if (item.starts_with("DRAWING MACHINE")) {
      for (char digit : {'1', '2', '3'}) {
        const size_t at = item.find(digit);
        if (at != std::string::npos && at >= 10) s.machine = digit - '0';
      }
    }
    if (Has(item, "SET:")) {
      const char last = item.back();
      if (last >= 'A' && last <= 'I') s.ballSet = last - 'A' + 1;
      if (s.ballSet < 1 || s.ballSet > 9) s.ballSet = 5;
      CountWinningDrawing(cube, s, records(), item, fault, observer);
      continue;
    }
    if (!Has(item, "PRE-TEST") || s.DrawingDate.empty()) continue;
    if (const int place = PreTestPlace(item)) {
      s.kind = place;
      const size_t colon = item.find(':');
      const std::string_view numbers =
          colon == std::string::npos ? std::string_view(item) : std::string_view(item).substr(colon + 1);
      if (s.ballSet < 1 || s.ballSet > TallyCube::kBallSets) {
        fault(pc::kSubscriptOutOfRange, "a pre-test before the first ball set of the file");
      }
      const std::vector<BallNumber> balls =
          CountNumberText(cube, s, NormaliseNumberList(numbers), [&](int16_t kind, const std::string& what) {
            fault(kind, kind == pc::kSubscriptOutOfRange ? "a pre-test of " + what : what);
          });
      if (observer) {
        const std::optional<WinningLookup::Found> found = records().Locate(s.DrawingDate);
        observer({s.machine, s.ballSet, s.kind, s.DrawingDate, found && found->holdsDate, std::nullopt, balls});
      }
    }
  }
}
}  // namespace

void TallyCube::Add(int machine, int ballSet, int kind, int position, int number) {
  CheckedAdd(counts(machine, ballSet, kind, position, number), 1);
}

int16_t TallyCount(int machine, int ballSet, int kind, int position, int number) {
  return installed ? installed->Count(machine, ballSet, kind, position, number) : 0;
}

bool TallyCubeReady() { return installed != nullptr; }

void InstallTallyCube(std::unique_ptr<TallyCube> cube) { installed = std::move(cube); }

void BuildTallyCube(const LoadProgress& progress) {
  WriteBallSetFile(progress);
  // Counted into a cube of its own: a load abandoned part-way (the help key)
  // leaves no half-filled cube in use.
  auto cube = std::make_unique<TallyCube>();
  FillTallyCube(*cube, progress, nullptr, {});
  InstallTallyCube(std::move(cube));
}

std::unique_ptr<TallyCube> CountTallyCube(const WinningLookup& records, const LoadProgress& progress,
                                          const DrawingObserver& observer) {
  auto cube = std::make_unique<TallyCube>();
  FillTallyCube(*cube, progress, &records, observer);
  return cube;
}

const TallyCube* TallyCubeInUse() { return installed.get(); }

}  // namespace drawstat
