#include "data/tally_cube.h"

#include <optional>

#include "data/ball_set_file.h"
#include "data/data_files.h"
#include "data/winning_import.h"
#include "data/winning_lookup.h"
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

void CountNumberText(TallyCube& cube, const ReadingState& s, std::string_view text) {
  for (const BallNumber& ball : SplitNumbers(text)) cube.Add(s.machine, s.ballSet, s.kind, ball.position, ball.number);
}

// The winning drawing of a ball-set item: the record the drawing date finds.
void CountWinningDrawing(TallyCube& cube, ReadingState& s, const WinningLookup& records,
                         std::string_view ballSetItem) {
  s.kind = 0;
  // With no record at all, the ball-set item stands in for one.
  const std::string_view record = records.Find(s.DrawingDate).value_or(ballSetItem);
  // A record without numbers (shorter than date and separator) counts nothing.
  if (record.size() > 9) CountNumberText(cube, s, record.substr(9));
}

// The winning records are `given`, or else WINUMS.DTA.
void FillTallyCube(TallyCube& cube, const LoadProgress& progress, const WinningLookup* given) {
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
  pc::InputFile pretest = pc::Machine().files().OpenInput("PRETEST.TXT");
  int steps = 0;
  for (;;) {
    if (++steps == 60) {
      steps = 0;
      progress();
    }
    if (AtEndOfFile(pretest)) break;
    std::string item = UpperCase(RightTrimmed(ReadItem(pretest)));
    for (int m = 1; m <= 12; ++m) {
      if (!Has(item, kMonths[m - 1])) continue;
      // The year is the next item, and the tests below look at it instead.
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
      CountWinningDrawing(cube, s, records(), item);
      continue;
    }
    if (!Has(item, "PRE-TEST") || s.DrawingDate.empty()) continue;
    if (const int place = PreTestPlace(item)) {
      s.kind = place;
      const size_t colon = item.find(':');
      const std::string_view numbers =
          colon == std::string::npos ? std::string_view(item) : std::string_view(item).substr(colon + 1);
      CountNumberText(cube, s, NormaliseNumberList(numbers));
    }
  }
}
}  // namespace

size_t TallyCube::Index(int machine, int ballSet, int kind, int position, int number) {
  if (machine < 1 || machine > kMachines || ballSet < 1 || ballSet > kBallSets || kind < 0 || kind >= kKinds ||
      position < 1 || position > kPositions || number < 1 || number > kNumbers) {
    throw pc::Failure(pc::kSubscriptOutOfRange, "tally cube index");
  }
  return ((((size_t(machine - 1) * kBallSets + size_t(ballSet - 1)) * kKinds + size_t(kind)) * kPositions +
           size_t(position - 1)) *
              kNumbers +
          size_t(number - 1));
}

void TallyCube::Add(int machine, int ballSet, int kind, int position, int number) {
  CheckedAdd(counts[Index(machine, ballSet, kind, position, number)], 1);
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
  FillTallyCube(*cube, progress, nullptr);
  InstallTallyCube(std::move(cube));
}

std::unique_ptr<TallyCube> CountTallyCube(const WinningLookup& records, const LoadProgress& progress) {
  auto cube = std::make_unique<TallyCube>();
  FillTallyCube(*cube, progress, &records);
  return cube;
}

const TallyCube* TallyCubeInUse() { return installed.get(); }

}  // namespace drawstat
