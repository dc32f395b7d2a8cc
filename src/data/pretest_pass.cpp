#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <optional>

#include "base/text.h"
#include "data/ball_set_file.h"
#include "data/byte_masks.h"
#include "data/data_files.h"
#include "data/tally_cube.h"
#include "data/winning_lookup.h"
#include "data/winning_records.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/basic.h"

namespace drawstat {

namespace {
constexpr std::string_view kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                        "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// For each character, the months whose names begin with it (bit m - 1):
// most characters of most items begin none, and are passed over at once.
constexpr std::array<uint16_t, 256> kMonthsBeginningWith = [] {
  std::array<uint16_t, 256> table{};
  for (size_t m = 0; m < std::size(kMonths); ++m) table[uint8_t(kMonths[m][0])] |= uint16_t(1u << m);
  return table;
}();

// The place 1-12 of the first month, in calendar order, whose name the item
// contains anywhere; 0 for none. No two names begin with the same three
// letters, and those are compared before the rest.
int MonthIn(std::string_view item) {
  unsigned found = 0;
  for (size_t i = 0; i + 3 <= item.size(); ++i) {
    for (unsigned months = kMonthsBeginningWith[uint8_t(item[i])]; months != 0; months &= months - 1) {
      const int m = std::countr_zero(months);
      const std::string_view name = kMonths[m];
      if (item[i + 1] == name[1] && item[i + 2] == name[2] && item.substr(i).starts_with(name)) found |= 1u << m;
    }
  }
  return found == 0 ? 0 : std::countr_zero(found) + 1;
}

// The pre-test labels as the lists write them, in the order of their places.
constexpr std::string_view kPreTestLabels[] = {"FIRST PRE-TEST: ",  "SECOND PRE-TEST: ", "THIRD PRE-TEST: ",
                                               "FOURTH PRE-TEST: ", "FIFTH PRE-TEST: ",  "SIXTH PRE-TEST: "};
// What KeepNumberCharacters leaves of each: its two blanks and its "-".
constexpr std::string_view kKeptOfLabel = "   ";
// The longest pre-test item taken by its shape: its record fits the room
// BALL_SET.DTA's writer gives.
constexpr size_t kLongestShapedPreTest = pc::OutputFile::kRoom - 32;

bool Has(std::string_view item, std::string_view word) { return item.find(word) != std::string_view::npos; }

using Balls = std::array<BallNumber, NumberList::kRoom>;

void Take(Balls& balls, size_t& count, int value) {
  if (value >= 1 && value <= 50 && count < balls.size()) {
    balls[count] = {int16_t(count + 1), int16_t(value)};
    ++count;
  }
}

// A pre-test's list of digits and "-": KeepNumberCharacters of it written at
// `out` (moved past it), and its numbers as SplitNumbers takes them. False
// for a list with any other character, `out` left where it was.
bool KeptAndSplit(std::string_view list, char*& out, Balls& balls, size_t& count) {
  char* p = out;
  for (const char *s = list.data(), *end = s + list.size(); s < end;) {
    const char c = *s++;
    if (c == '-') {
      *p++ = ' ';
      continue;
    }
    if (!base::IsDigit(c)) return false;
    *p++ = c;
    int value = c - '0';
    if (s < end && base::IsDigit(*s)) {
      *p++ = *s;
      value = value * 10 + (*s++ - '0');
    }
    Take(balls, count, value);
  }
  out = p;
  return true;
}

#if defined(__SSE2__)
// The same for the commonest list, 32 bytes at a time: at most 32
// characters, no run of more than two digits. False, with nothing made,
// for any other; `out` must have room for 32 bytes. With `padded`, the 32
// bytes from the list's start may be read where they are.
bool PlainList(std::string_view list, bool padded, char*& out, Balls& balls, size_t& count) {
  if (list.size() > 32) return false;
  using namespace byte_masks;
  char copy[32] = {};
  if (!padded) std::memcpy(copy, list.data(), list.size());
  const char* const bytes = padded ? list.data() : copy;
  const __m128i low = Load(bytes), high = Load(bytes + 16);
  const uint32_t within = list.size() == 32 ? ~uint32_t(0) : (uint32_t(1) << list.size()) - 1;
  const uint32_t d = Bits(Digits(low), Digits(high)) & within;
  const uint32_t dashes = Bits(Equal(low, '-'), Equal(high, '-')) & within;
  if ((d | dashes) != within || (d & d >> 1 & d >> 2) != 0) return false;
  Store(out, DashesBlanked(low));
  Store(out + 16, DashesBlanked(high));
  out += list.size();
  // Each group is a run of digits: where one begins, and whether it is two long.
  for (uint32_t starts = d & ~(d << 1); starts != 0; starts &= starts - 1) {
    const int i = std::countr_zero(starts);
    const bool two = uint64_t(d) >> (i + 1) & 1;  // 64 bits: a run may begin at the 32nd byte
    const int value = two ? (bytes[i] - '0') * 10 + (bytes[i + 1] - '0') : bytes[i] - '0';
    Take(balls, count, value);
  }
  return true;
}
#else
bool PlainList(std::string_view, bool, char*&, Balls&, size_t&) { return false; }
#endif

// Whether an item may hold the words the rules look for: "SET:" needs a
// colon, "PRE-TEST" a "-", "DRAWING MACHINE" fifteen characters. An item
// that may hold none (a weekday, a date, a year) is searched for none.
struct MayHold {
  bool set = true, preTest = true, machine = true;
  bool any() const { return set || preTest || machine; }
};

// The item being taken, upper-cased into one buffer for every item: as
// long as the longest item the reader gives.
class UpperCased {
 public:
  // `text` upper-cased, and which words it may hold.
  MayHold Take(std::string_view text) {
    char* const to = bytes_.get();
    const char* const from = text.data();
    bool colon = false, dash = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const auto c = uint8_t(from[i]);
      to[i] = char(c - (uint8_t(c - 'a') < 26 ? 'a' - 'A' : 0));
      colon |= c == ':';
      dash |= c == '-';
    }
    size_ = text.size();
    return MayHold{colon, dash, text.size() >= 15};
  }
  std::string_view text() const { return std::string_view(bytes_.get(), size_); }

 private:
  std::unique_ptr<char[]> bytes_{new char[pc::InputFile::kLongestText]};  // left unset: written before read
  size_t size_ = 0;
};

// mm/dd/yy from the month m of a date item, its last two characters (the
// day) and the year item after it. The day is below 10, as VAL reads it, unless it
// is two digits of which the first is not 0.
void BuildDrawingDate(std::string& date, int month, std::string_view day, std::string_view yearItem) {
  date.clear();
  date += char('0' + month / 10);
  date += char('0' + month % 10);
  date += '/';
  if (day[0] >= '1' && day[0] <= '9' && base::IsDigit(day[1])) {
    date += day;
  } else {
    date += '0';
    date += day.back();
  }
  date += '/';
  if (yearItem.size() > 2) date += yearItem.substr(2, 2);
}

// One pass over PRETEST.TXT: every item to BALL_SET.DTA's records (when
// there are `ballSets`) and to the count. A fault of the count ends the
// count, not the pass.
class PretestPass {
 public:
  PretestPass(pc::InputFile pretest, TallyCube& cube, const LoadProgress& progress, const WinningLookup* given,
              BallSetRecords* ballSets, const DrawingObserver& observer)
      : cube_(cube),
        progress_(progress),
        given_(given),
        ballSets_(ballSets),
        observer_(observer),
        pretest_(std::move(pretest)) {}

  // The whole pass; gives the fault that ended the count, if one did.
  std::exception_ptr Run();
  // After a whole pass: a file that holds items but no ball-set item (which
  // closes the head of every block) is no list of pre-tests at all, and is
  // refused rather than counted as one without drawings. An empty file
  // counts nothing, as it always has.
  void RefuseWithoutBlock() const;

 private:
  // Reading state.
  int machine_ = 1, ballSet_ = 0 /* none yet */, kind_ = 1;
  std::string date_;

  void Step(int& steps, int every) {
    if (++steps == every) {
      steps = 0;
      progress_();
    }
  }
  // The next item. A fault of the reading is the whole pass's (it would
  // end BALL_SET.DTA's pass too), not the count's.
  std::string_view Read() {
    try {
      return ReadItemView(pretest_, scratch_);
    } catch (const pc::Failure&) {
      readFailed_ = true;
      throw;
    }
  }
  // The next item, given to BALL_SET.DTA's records.
  std::string_view ReadNext() {
    const std::string_view item = Read();
    if (ballSets_ && upper_.Take(item).any()) ballSets_->Take(upper_.text());
    return item;
  }
  bool TakeShaped(std::string_view item);
  bool TakeShapedPreTest(std::string_view item);
  void TakeItem(std::string_view item);
  void CountItem(std::string_view item, MayHold words);
  void CountWinningDrawing(std::string_view ballSetItem);
  void SplitPreTest(std::string_view item);
  // Counts numbers_ as the pre-test of `place`.
  void CountPreTest(int place);
  void Observe(std::optional<size_t> record, bool dateInRecords);
  // Counts numbers_ for the current drawing; `fault` gives the failure the
  // words for a drawing of more than six numbers and a count past its range.
  template <class Fault>
  void CountNumbers(const Fault& fault);
  [[noreturn]] void Fail(int16_t kind, const std::string& what) { pretest_.FailAt(start_, kind, what); }
  const WinningLookup& Records();

  TallyCube& cube_;
  const LoadProgress& progress_;
  const WinningLookup* given_;
  BallSetRecords* ballSets_;
  const DrawingObserver& observer_;
  pc::InputFile pretest_;
  // WINUMS.DTA is read once, at the first ball-set item, instead of being
  // searched from the top for every drawing.
  std::optional<WinningLookup> read_;
  uint64_t start_ = 0;  // where the item being counted begins
  int itemSteps_ = 0;
  bool readFailed_ = false;
  bool anyItem_ = false, anyBallSet_ = false;
  std::string scratch_;
  UpperCased upper_;
  NumberList numbers_;
  std::optional<bool> dateHeld_;  // some record holds date_; found out for the observer alone
};

const WinningLookup& PretestPass::Records() {
  if (given_) return *given_;
  if (!read_) {
    pc::InputFile file = pc::Machine().files().OpenInput("WINUMS.DTA");
    read_.emplace(file);
  }
  return *read_;
}

std::exception_ptr PretestPass::Run() {
  // Progress steps as two passes made them: every 590 items for
  // BALL_SET.DTA, every 60 for the count.
  int countSteps = 0;
  std::exception_ptr fault;
  for (;;) {
    if (ballSets_) Step(itemSteps_, 590);
    if (!fault) Step(countSteps, 60);
    if (AtEndOfFile(pretest_)) break;
    start_ = pretest_.offset();
    if (fault) {
      ReadNext();
      continue;
    }
    try {
      const std::string_view item = Read();
      anyItem_ |= !item.empty();
      if (!TakeShaped(item)) TakeItem(item);
    } catch (const pc::Failure&) {
      if (!ballSets_ || readFailed_) throw;
      fault = std::current_exception();
    }
  }
  return fault;
}

// An item by the general rule: to BALL_SET.DTA's records, and counted.
void PretestPass::TakeItem(std::string_view item) {
  if (ballSets_) {
    const MayHold words = upper_.Take(item);
    if (words.any()) ballSets_->Take(upper_.text());
    CountItem(base::RightTrimmed(upper_.text()), words);
  } else {
    const MayHold words = upper_.Take(base::RightTrimmed(item));
    CountItem(upper_.text(), words);
  }
}

// The items of almost every block, known by their exact shape in upper
// case, taken as the general rule takes them with none of its searches:
// an empty item, "DRAWING MACHINE d" (d 1-3), "BALL SET: x" and a pre-test
// of digits and "-". None of them holds a month name. False for any other.
bool PretestPass::TakeShaped(std::string_view item) {
  if (item.empty()) return true;
  if (item.size() == 17 && item.starts_with("DRAWING MACHINE ") && item[16] >= '1' && item[16] <= '3') {
    if (ballSets_) ballSets_->TakeMachine(item[16]);
    machine_ = item[16] - '0';
    return true;
  }
  if (item.size() == 11 && item.starts_with("BALL SET: ") && item[10] != ' ' && !(item[10] >= 'a' && item[10] <= 'z')) {
    if (ballSets_) ballSets_->TakeSet(item[10]);
    if (item[10] >= 'A' && item[10] <= 'I') ballSet_ = item[10] - 'A' + 1;
    if (ballSet_ < 1 || ballSet_ > 9) ballSet_ = 5;
    CountWinningDrawing(item);
    return true;
  }
  return TakeShapedPreTest(item);
}

// A pre-test item of a label and a list of digits and "-": its record of
// BALL_SET.DTA and its numbers made in one pass over the list.
bool PretestPass::TakeShapedPreTest(std::string_view item) {
  if (item.size() < kPreTestLabels[0].size() || item.size() > kLongestShapedPreTest) return false;
  const int place = PreTestPlace(item);
  if (place == 0 || !item.starts_with(kPreTestLabels[place - 1])) return false;
  const std::string_view list = item.substr(kPreTestLabels[place - 1].size());
  // Written past the end of the records taken, and kept only once ended.
  char* out = ballSets_ ? std::copy(kKeptOfLabel.begin(), kKeptOfLabel.end(), ballSets_->BeginPreTest()) : nullptr;
  char unused[kLongestShapedPreTest];
  char* p = out ? out : unused;
  // In locals: what is written through `p` could be anything else to the compiler.
  Balls balls{};
  size_t count = 0;
  if (!PlainList(list, pretest_.Padded(list), p, balls, count) && !KeptAndSplit(list, p, balls, count)) return false;
  numbers_.balls = balls;
  numbers_.size = count;
  if (out) ballSets_->EndPreTest(p);
  if (date_.empty()) return true;
  CountPreTest(place);
  return true;
}

void PretestPass::CountItem(std::string_view item, MayHold words) {
  if (const int month = MonthIn(item)) {
    // The year is the next item, and the tests below look at it instead.
    if (AtEndOfFile(pretest_)) Fail(pc::kInputPastEnd, "the file ends after a date, before its year");
    const char day[2] = {item[item.size() - 2], item.back()};  // the item's text is read over next
    if (ballSets_) Step(itemSteps_, 590);
    const std::string_view year = ReadNext();
    BuildDrawingDate(date_, month, std::string_view(day, 2), year);
    dateHeld_.reset();
    item = year;
    words = MayHold();
  }
  if (item.starts_with("DRAWING MACHINE")) {
    for (char digit : {'1', '2', '3'}) {
      const size_t at = item.find(digit);
      if (at != std::string_view::npos && at >= 10) machine_ = digit - '0';
    }
  }
  if (words.set && Has(item, "SET:")) {
    const char last = item.back();
    if (last >= 'A' && last <= 'I') ballSet_ = last - 'A' + 1;
    if (ballSet_ < 1 || ballSet_ > 9) ballSet_ = 5;
    CountWinningDrawing(item);
    return;
  }
  if (words.preTest && Has(item, "PRE-TEST") && !date_.empty()) SplitPreTest(item);
}

void PretestPass::Observe(std::optional<size_t> record, bool dateInRecords) {
  observer_(CountedDrawing{machine_, ballSet_, kind_, date_, dateInRecords, record, numbers_.view()});
}

template <class Fault>
void PretestPass::CountNumbers(const Fault& fault) {
  // The counts of this drawing's machine, ball set and kind: positions
  // 1-6 of numbers 1-50 one after the other (the number runs fastest).
  int16_t* const counts = &cube_.counts(machine_, ballSet_, kind_, 1, 1);
  for (const BallNumber& ball : numbers_.view()) {
    if (ball.position > TallyCube::kPositions) fault(pc::kSubscriptOutOfRange, "more than six numbers");
    int16_t& count = counts[(ball.position - 1) * TallyCube::kNumbers + (ball.number - 1)];
    if (count == INT16_MAX) {
      fault(pc::kOverflow, "number " + std::to_string(ball.number) + " counted more than 32767 times");
    }
    ++count;
  }
}

void PretestPass::RefuseWithoutBlock() const {
  if (anyItem_ && !anyBallSet_) {
    throw pc::Failure(pc::kInputPastEnd,
                      "PRETEST.TXT holds no block of pre-test drawings (a date, then DRAWING MACHINE n, "
                      "BALL SET: x and the pre-tests)");
  }
}

// The winning drawing of a ball-set item: the record the drawing date finds.
void PretestPass::CountWinningDrawing(std::string_view ballSetItem) {
  kind_ = 0;
  anyBallSet_ = true;
  const WinningLookup& records = Records();
  // With no record at all, the ball-set item stands in for one.
  const std::optional<WinningLookup::Found> found = records.Locate(date_);
  const std::string_view record = found ? found->record : ballSetItem;
  // A record without numbers (shorter than date and separator) counts nothing.
  SplitNumbers(WinningNumbersText(record, Separator::kSkipped), numbers_);
  CountNumbers([&](int16_t kind, const std::string& what) {
    // Too many numbers are the record's fault; a count too high is the load's.
    if (kind != pc::kSubscriptOutOfRange) Fail(kind, what);
    if (found) FailOnRecord(records.LineOf(found->index), record, kind, "has " + what);
    Fail(kind, "the winning drawing of this ball set has " + what);
  });
  if (observer_) {
    Observe(found ? std::optional(found->index) : std::nullopt, found && found->holdsDate);
  }
}

void PretestPass::SplitPreTest(std::string_view item) {
  const int place = PreTestPlace(item);
  if (place == 0) return;
  const size_t colon = item.find(':');
  SplitNumbers(colon == std::string_view::npos ? item : item.substr(colon + 1), numbers_,
               true);  // as NormaliseNumberList leaves them
  CountPreTest(place);
}

void PretestPass::CountPreTest(int place) {
  kind_ = place;
  if (ballSet_ < 1 || ballSet_ > TallyCube::kBallSets) {
    Fail(pc::kSubscriptOutOfRange, "a pre-test before the first ball set of the file");
  }
  CountNumbers([&](int16_t kind, const std::string& what) {
    Fail(kind, kind == pc::kSubscriptOutOfRange ? "a pre-test of " + what : what);
  });
  if (observer_) {
    if (!dateHeld_) {
      const std::optional<WinningLookup::Found> found = Records().Locate(date_);
      dateHeld_ = found && found->holdsDate;
    }
    Observe(std::nullopt, *dateHeld_);
  }
}
}  // namespace

void BuildTallyCube(const LoadProgress& progress) {
  pc::InputFile pretest = OpenList("PRETEST.TXT");
  pc::OutputFile out = pc::Machine().files().Rewrite("BALL_SET.DTA");
  BallSetRecords ballSets(out);
  // Counted into a cube of its own: a load abandoned part-way (the help key)
  // leaves no half-filled cube in use.
  auto cube = std::make_unique<TallyCube>();
  const DrawingObserver none;
  PretestPass pass(std::move(pretest), *cube, progress, nullptr, &ballSets, none);
  const std::exception_ptr fault = pass.Run();
  if (!fault) pass.RefuseWithoutBlock();  // before the commit: BALL_SET.DTA stays as it was
  out.Commit();
  if (fault) std::rethrow_exception(fault);
  InstallTallyCube(std::move(cube));
}

std::unique_ptr<TallyCube> CountTallyCube(const WinningLookup& records, const LoadProgress& progress,
                                          const DrawingObserver& observer) {
  auto cube = std::make_unique<TallyCube>();
  PretestPass pass(OpenList("PRETEST.TXT"), *cube, progress, &records, nullptr, observer);
  pass.Run();  // a fault throws at once
  pass.RefuseWithoutBlock();
  return cube;
}

}  // namespace drawstat
