// The load against a model that follows the rules word for word, with none
// of the load's shortcuts: its own item reader, both passes over
// PRETEST.TXT, WINUMS.DTA searched from its first record for every drawing.
// Compared on generated lists of every shape the rules tell apart, and on
// hostile ones.
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/tally_cube.h"
#include "data/winning_lookup.h"
#include "support/data_fixture.h"

namespace {

using data_testing::DataTest;

// ------------------------------------------------------------ the model

struct Observed {
  // kind is 0 for the winning drawing of a ball set and 1 to 6 for a pre-test, by its place.
  int machine, ballSet, kind;
  std::string date;
  bool dateInRecords;
  // Index of the record the numbers came from. It stays empty for pre-tests and when there are no
  // records at all; a winning drawing whose date is not found carries the index of the last
  // record.
  std::optional<size_t> record;
  std::vector<std::pair<int, int>> balls;
  bool operator==(const Observed&) const = default;
};

struct Outcome {
  std::map<std::array<int, 5>, int> cells;
  std::string ballSetFile;
  std::optional<std::pair<int, std::string>> failure;  // kind, message
  bool refusedWhole = false;                           // no list of pre-tests: BALL_SET.DTA left as it was
  std::vector<Observed> drawings;
};

struct ModelFailure {
  int kind;
  std::string what;
};

// Items as the rules read them, a character at a time.
class Items {
 public:
  // Keeps a reference, so the bytes must outlive the reader.
  explicit Items(const std::string& bytes) : b_(bytes) {}
  // Ctrl-Z ends the input wherever it stands, even within an item or between quotes.
  bool AtEnd() const { return p_ >= b_.size() || b_[p_] == '\x1a'; }
  size_t pos() const { return p_; }
  // Line number of offset at, starting from 1. CR LF counts once, at its CR; a CR or an LF alone
  // counts as a line end too.
  std::string Line(size_t at) const {
    int line = 1;
    for (size_t i = 0; i < at && i < b_.size(); ++i)
      if (b_[i] == '\n' ? i == 0 || b_[i - 1] != '\r' : b_[i] == '\r') ++line;
    return "PRETEST.TXT, line " + std::to_string(line);
  }
  // Takes one item and the separator after it. An unquoted item loses its trailing blanks; a
  // quoted one keeps them, along with any commas and line ends inside it, and without a closing
  // quote it runs to the end of the input.
  std::string Read() {
    if (AtEnd()) throw ModelFailure{pc::kInputPastEnd, "past end"};
    std::string item;
    while (!AtEnd() && b_[p_] == ' ') ++p_;
    if (!AtEnd() && b_[p_] == '"') {
      ++p_;
      while (!AtEnd() && b_[p_] != '"') item += b_[p_++];
      if (!AtEnd()) ++p_;
      while (!AtEnd() && b_[p_] == ' ') ++p_;
      // Text straight after the closing quote is no separator and stays for the next item: "A"B
      // reads as A, then B.
      Separator();
      return item;
    }
    while (!AtEnd() && b_[p_] != ',' && b_[p_] != '\r' && b_[p_] != '\n') item += b_[p_++];
    Separator();
    while (!item.empty() && item.back() == ' ') item.pop_back();
    return item;
  }

 private:
  // Takes at most one separator, with CR LF as one. Two commas in a row therefore give an empty
  // item between them.
  void Separator() {
    if (AtEnd()) return;
    if (b_[p_] == ',' || b_[p_] == '\n') {
      ++p_;
    } else if (b_[p_] == '\r') {
      ++p_;
      if (!AtEnd() && b_[p_] == '\n') ++p_;
    }
  }
  const std::string& b_;
  size_t p_ = 0;
};

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
bool Has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
// Judges by the first three letters only. SEVENTH matches none of them and gives 0, which both
// passes treat as no pre-test.
int Place(const std::string& s) {
  const char* places[] = {"FIR", "SEC", "THI", "FOU", "FIF", "SIX"};
  for (int i = 0; i < 6; ++i)
    if (s.rfind(places[i], 0) == 0) return i + 1;
  return 0;
}
// Reads the longest number at the start and ignores what follows: " 7" gives 7, "1X" gives 1, and
// "X" gives 0.
double Val(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::string n;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) n += s[i++];
  bool point = false;
  for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || (s[i] == '.' && !point)); ++i) {
    point |= s[i] == '.';
    n += s[i];
  }
  return n.empty() ? 0 : std::strtod(n.c_str(), nullptr);
}
// Makes groups of one character, or two when the next one is a digit, each followed by a blank.
// "123456" becomes "12 34 56 " and "A12-3" becomes "A1 2 3 "; a letter can thus take the digit
// after it out of the count.
std::string Normalise(const std::string& t) {
  std::string r;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ' ' || t[i] == '-' || t[i] == ',') continue;
    r += t[i];
    if (i + 1 < t.size() && std::isdigit(static_cast<unsigned char>(t[i + 1]))) r += t[++i];
    r += ' ';
  }
  return r;
}
// Cuts the text into groups of at most two characters and keeps those worth a whole number from 1
// to 50. A dropped group leaves no gap in the positions: in "7 55 9" the 9 comes second.
std::vector<int> Split(const std::string& t) {
  std::vector<int> numbers;
  std::string group;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ' ') continue;
    group += t[i];
    if (group.size() < 2 && i + 1 < t.size() && std::isdigit(static_cast<unsigned char>(t[i + 1]))) continue;
    const double v = Val(group);
    if (v >= 1 && v <= 50 && v == std::floor(v)) numbers.push_back(int(v));
    group.clear();
  }
  return numbers;
}
// The hyphen in PRE-TEST turns into a blank like the others, so "FIRST PRE-TEST: 1-2" gives three
// blanks and then "1 2".
std::string Keep(const std::string& t) {
  std::string r;
  for (char c : t) {
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') r += c;
    if (c == '-' || c == ' ') r += ' ';
  }
  return r;
}

// The first pass: each pre-test becomes one quoted line made of the current key and the kept
// characters. The key holds the ball set letters, newest first, then the machine digit: machine 1
// followed by sets C and B gives "BC1".
std::string BallSetFile(const std::string& pretest) {
  Items items(pretest);
  std::string out, key;
  while (!items.AtEnd()) {
    // Not trimmed here, unlike in the second pass. A quoted "BALL SET: D  " ends in a blank, so it
    // adds no letter to the key, yet the second pass does switch to set D.
    const std::string item = Upper(items.Read());
    // The tests on the last character below need an item that is not empty.
    if (item.empty()) continue;
    const bool set = Has(item, "SET:"), pre = Has(item, "PRE-TEST");
    if (!set) {
      const bool machine = Has(item, "DRAWING MACHINE");
      if (!machine && !pre) continue;
      if (machine) {
        // A mention of a drawing machine anywhere clears the key, but only an item that starts
        // with it and ends in 1 to 3 begins a new one. "XDRAWING MACHINE 2" leaves the key empty.
        key.clear();
        if (item.rfind("DRAWING MACHINE", 0) == 0 && item.back() >= '1' && item.back() <= '3') {
          key = item.back();
          continue;
        }
      }
    }
    if (set && item.back() >= 'A' && item.back() <= 'I') {
      const size_t letters = key.find_first_of("123");
      // At most nine letters are kept: when nine stand before the digit, the ninth, which is the
      // oldest, makes room for the new one.
      if ((letters == std::string::npos ? key.size() : letters) == 9) key.erase(8, 1);
      key.insert(key.begin(), item.back());
    }
    if (pre && Place(item) != 0) out += "\"" + key + Keep(item) + "\"\r\n";
  }
  return out;
}

Outcome Model(const std::string& pretest, const std::vector<std::string>& records) {
  Outcome o;
  try {
    o.ballSetFile = BallSetFile(pretest);
  } catch (const ModelFailure& f) {
    o.failure = {f.kind, ""};
    return o;
  }
  const char* months[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                          "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  int machine = 1, ballSet = 0, kind = 1;
  std::string date;
  Items items(pretest);
  size_t start = 0;
  bool anyItem = false, anyBallSet = false;
  const auto fail = [&](int k, const std::string& what) { throw ModelFailure{k, items.Line(start) + ": " + what}; };
  const auto held = [&] {
    for (const std::string& r : records)
      if (r.find(date) != std::string::npos) return true;
    return false;
  };
  const auto count = [&](const std::vector<int>& numbers, std::optional<size_t> record, const auto& fault) {
    Observed seen{machine, ballSet, kind, date, held(), record, {}};
    for (size_t i = 0; i < numbers.size(); ++i) {
      if (i >= 6) fault(pc::kSubscriptOutOfRange, std::string("more than six numbers"));
      int& c = o.cells[{machine, ballSet, kind, int(i) + 1, numbers[i]}];
      if (c == 32767) fault(pc::kOverflow, "number " + std::to_string(numbers[i]) + " counted more than 32767 times");
      ++c;
      seen.balls.emplace_back(int(i) + 1, numbers[i]);
    }
    o.drawings.push_back(seen);
  };
  try {
    while (!items.AtEnd()) {
      start = items.pos();
      std::string item = items.Read();
      anyItem |= !item.empty();
      item = Upper(Trimmed(item));
      for (int m = 0; m < 12; ++m) {
        if (!Has(item, months[m])) continue;
        if (items.AtEnd()) fail(pc::kInputPastEnd, "the file ends after a date, before its year");
        const std::string day = item.substr(item.size() - 2);
        const std::string year = items.Read();
        char month[3];
        std::snprintf(month, sizeof month, "%02d", m + 1);
        date = std::string(month) + "/" + (Val(day) < 10 ? std::string("0") + day.back() : day) + "/" +
               (year.size() > 2 ? year.substr(2, 2) : "");
        item = year;
        break;
      }
      if (item.rfind("DRAWING MACHINE", 0) == 0) {
        for (char d : {'1', '2', '3'}) {
          const size_t at = item.find(d);
          if (at != std::string::npos && at >= 10) machine = d - '0';
        }
      }
      if (Has(item, "SET:")) {
        if (item.back() >= 'A' && item.back() <= 'I') ballSet = item.back() - 'A' + 1;
        if (ballSet < 1 || ballSet > 9) ballSet = 5;
        kind = 0;
        anyBallSet = true;
        std::optional<size_t> found;
        for (size_t i = 0; i < records.size() && !found; ++i)
          if (records[i].find(date) != std::string::npos) found = i;
        const std::optional<size_t> index = found             ? found
                                            : records.empty() ? std::nullopt
                                                              : std::optional(records.size() - 1);
        const std::string record = found ? Trimmed(records[*found]) : index ? records[*index] : item;
        const std::vector<int> numbers = record.size() > 9 ? Split(record.substr(9)) : std::vector<int>();
        count(numbers, index, [&](int k, const std::string& what) {
          if (k != pc::kSubscriptOutOfRange) fail(k, what);
          if (index) {
            uint64_t line = 1;
            for (size_t i = 0; i < *index; ++i) line += drawstat::LinesOfRecord(records[i]);
            throw ModelFailure{k, "WINUMS.DTA, line " + std::to_string(line) + ": the drawing of " +
                                      record.substr(0, 8) + " has " + what + "; correct it in WINNGNOS.TXT"};
          }
          fail(k, "the winning drawing of this ball set has " + what);
        });
        continue;
      }
      if (!Has(item, "PRE-TEST") || date.empty()) continue;
      if (const int place = Place(item)) {
        kind = place;
        const size_t colon = item.find(':');
        if (ballSet < 1 || ballSet > 9)
          fail(pc::kSubscriptOutOfRange, "a pre-test before the first ball set of the file");
        count(Split(Normalise(colon == std::string::npos ? item : item.substr(colon + 1))), std::nullopt,
              [&](int k, const std::string& what) {
                fail(k, k == pc::kSubscriptOutOfRange ? "a pre-test of " + what : what);
              });
      }
    }
    // Items, and not one block among them: no list of pre-tests.
    if (anyItem && !anyBallSet) {
      o.refusedWhole = true;
      throw ModelFailure{pc::kInputPastEnd,
                         "PRETEST.TXT holds no block of pre-test drawings (a date, then DRAWING MACHINE n, BALL SET: x "
                         "and the pre-tests)"};
    }
  } catch (const ModelFailure& f) {
    o.failure = {f.kind, f.what};
  }
  return o;
}

// ------------------------------------------------------------ the lists

std::string Pick(std::mt19937& rng, std::initializer_list<std::string> choices) {
  // A choice listed twice comes up twice as often.
  return *(choices.begin() + std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng));
}
int Roll(std::mt19937& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

// Numbers run to 55, so that some fall outside 1 to 50 and have to be dropped.
std::string NumberList(std::mt19937& rng, int count, const std::string& separator) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i ? separator : "") + std::to_string(1 + Roll(rng, 55));
  return list;
}

// A list of blocks in the published shape, with the variations the rules
// tell apart mixed in.
std::string GeneratedPreTests(std::mt19937& rng, int blocks, bool hostile) {
  static const char* const kMonths[] = {"JANUARY", "February", "MARCH", "APRIL", "MAY", "june", "JULY", "AUGUST"};
  static const char* const kOrdinals[] = {"FIRST", "SECOND", "THIRD", "FOURTH", "FIFTH", "SIXTH", "SEVENTH"};
  std::string text;
  const auto end = [&] { return hostile ? Pick(rng, {"\r\n", "\r\n", "\n", "\r", ",", ", "}) : std::string("\r\n"); };
  for (int b = 0; b < blocks; ++b) {
    const int day = 1 + Roll(rng, 12);
    text += Pick(rng, {"SATURDAY, ", "WEDNESDAY, ", "", "Saturday, "}) + kMonths[Roll(rng, 8)] + " " +
            (Roll(rng, 8) == 0 ? Pick(rng, {"X", "1X", " 7", "07"}) : std::to_string(day)) + ", " +
            Pick(rng, {"2000", "2000", "1999", "'99", "999", "99", "", "20001", "2 00"}) + end();
    if (Roll(rng, 6)) {
      text += Pick(rng, {"DRAWING MACHINE 1", "DRAWING MACHINE 2", "DRAWING MACHINE 3", "drawing machine 2",
                         "DRAWING MACHINE X", "DRAWING MACHINE 3 OR 1", "XDRAWING MACHINE 2", "DRAWING MACHINE 21"}) +
              end();
    }
    if (Roll(rng, 7)) {
      text += Pick(rng, {"BALL SET: A", "BALL SET: C", "BALL SET: I", "ball set: c", "BALL SET: Z", "BALL SET: 9",
                         "\"BALL SET: D  \"", "BALL SET:", "SET: B", "BALL SET: E, MAY 3"}) +
              end();
    }
    const int tests = Roll(rng, 7);
    for (int t = 0; t < tests; ++t) {
      // At most six tests are made, so the index stays within the first six ordinals; one label in
      // fifty becomes SEVENTH, which must not count.
      const std::string label = std::string(kOrdinals[Roll(rng, 50) == 0 ? 6 : t]) + " PRE-TEST";
      const int count = Roll(rng, 40) == 0 ? 7 : 1 + Roll(rng, 6);
      switch (Roll(rng, 10)) {
        case 0: text += Upper(label) + " " + NumberList(rng, count, " ") + end(); break;  // no colon
        case 1: text += "\"" + label + ": " + NumberList(rng, count, ",") + "\"" + end(); break;
        case 2:
          text += label + ": " + Pick(rng, {"+5-1.5-05", "A12-3", "123456", "5--7", "MAY 5", "-", ""}) + end();
          break;
        case 3: text += "first pre-test: " + NumberList(rng, count, "-") + end(); break;
        case 4: {  // lists of about 32 characters, numbers 1-50 only at their end
          std::string list;
          for (const int most = 26 + Roll(rng, 6); int(list.size()) < most;) list += "0-";
          text += label + ": " + list + NumberList(rng, 1 + Roll(rng, 2), "-") + end();
          break;
        }
        default: text += label + ": " + NumberList(rng, count, "-") + end(); break;
      }
    }
    if (Roll(rng, 3) == 0) text += end();
  }
  if (hostile && Roll(rng, 4) == 0) text += Pick(rng, {"\x1a", "JULY 4", "BALL SET: B", "\"FIRST PRE-TEST: 1-2"});
  return text;
}

// Random bytes among the characters the rules look at.
std::string HostileBytes(std::mt19937& rng) {
  static const std::string kPieces[] = {"JULY", "MAY ", "1",  "23", "SET:", "PRE-TEST", "DRAWING MACHINE ",
                                        "FIR",  "SIX",  ":",  "-",  ",",    " ",        "\r\n",
                                        "\n",   "\r",   "\"", "A",  "z",    "/",        "\x1a"};
  std::string text;
  const int n = Roll(rng, 120);
  for (int i = 0; i < n; ++i) text += kPieces[size_t(Roll(rng, int(std::size(kPieces))))];
  return text;
}

std::vector<std::string> GeneratedRecords(std::mt19937& rng) {
  std::vector<std::string> records;
  const int n = Roll(rng, 8) == 0 ? 0 : 1 + Roll(rng, 30);
  for (int i = 0; i < n; ++i) {
    char date[32];
    // Months 1 to 8 and days 1 to 12 are the ranges of the generated lists, so that many dates
    // meet a record. The odd years match what the date rule makes of years such as "999" and "99".
    std::snprintf(date, sizeof date, "%02d/%02d/%s", 1 + Roll(rng, 8), 1 + Roll(rng, 12),
                  Pick(rng, {"00", "99", "9", "", "'9", "20", "9 "}).c_str());
    std::string record = Roll(rng, 15) == 0 ? Pick(rng, {"07/0X/00 1 2", "x 03/04/00 5", "", "06/1"}) : date;
    if (Roll(rng, 12)) record += " " + NumberList(rng, Roll(rng, 30) == 0 ? 7 : 6, " ") + " ";
    records.push_back(record);
  }
  return records;
}

std::string WinumsBytes(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& r : records) bytes += "\"" + r + "\"\r\n";
  return bytes;
}

// ------------------------------------------------------------ the comparison

class TallyModelTest : public DataTest {
 protected:
  void Compare(const std::string& pretest, const std::vector<std::string>& records, const std::string& what) {
    const Outcome expected = Model(pretest, records);
    Write("Drawstat.asp", "");
    Write("PRETEST.TXT", pretest);
    Write("WINUMS.DTA", WinumsBytes(records));
    Write("BALL_SET.DTA", "before");
    std::optional<std::pair<int, std::string>> failure;
    drawstat::ResetProgramState();
    try {
      drawstat::BuildTallyCube();
    } catch (const pc::Failure& f) {
      failure = {f.kind(), f.what()};
    }
    ASSERT_EQ(failure.has_value(), expected.failure.has_value()) << what << (failure ? failure->second : "");
    if (failure) {
      EXPECT_EQ(failure->first, expected.failure->first) << what;
      if (!expected.failure->second.empty()) {
        EXPECT_EQ(failure->second, expected.failure->second) << what;
      }
      EXPECT_FALSE(drawstat::TallyCubeReady()) << what;
    } else {
      std::map<std::array<int, 5>, int> cells;
      const drawstat::TallyCube& cube = *drawstat::TallyCubeInUse();
      for (int m = 1; m <= 3; ++m)
        for (int b = 1; b <= 9; ++b)
          for (int k = 0; k <= 6; ++k)
            for (int p = 1; p <= 6; ++p)
              for (int n = 1; n <= 50; ++n)
                if (int c = cube.Count(m, b, k, p, n)) cells[{m, b, k, p, n}] = c;
      EXPECT_EQ(cells, expected.cells) << what;
    }
    // Written whole unless the reading itself failed or the file was
    // refused whole (then left as it was).
    if (!failure || (!expected.failure->second.empty() && !expected.refusedWhole)) {
      EXPECT_EQ(Read("BALL_SET.DTA"), expected.ballSetFile) << what;
    } else {
      EXPECT_EQ(Read("BALL_SET.DTA"), "before") << what;
    }

    // The counting alone, with every drawing it counts observed.
    const std::string winums = WinumsBytes(records);
    const drawstat::RecordTexts texts = drawstat::RecordTexts::Over(winums);
    std::vector<Observed> seen;
    bool failed = false;
    try {
      drawstat::CountTallyCube(
          drawstat::WinningLookup(texts), drawstat::StepOnly, [&](const drawstat::CountedDrawing& d) {
            Observed o{d.machine, d.ballSet, d.kind, std::string(d.date), d.dateInRecords, d.record, {}};
            for (const drawstat::BallNumber& ball : d.balls) o.balls.emplace_back(ball.position, ball.number);
            seen.push_back(o);
          });
    } catch (const pc::Failure&) {
      failed = true;
    }
    EXPECT_EQ(failed, expected.failure.has_value()) << what;
    std::vector<Observed> model = expected.drawings;
    if (failed && !model.empty() && model.size() > seen.size()) model.pop_back();  // the one at fault is not observed
    EXPECT_EQ(seen.size(), model.size()) << what;
    EXPECT_TRUE(seen == model) << what;
  }
};

TEST_F(TallyModelTest, GeneratedListsCountAsTheRulesSay) {
  // The fixed seed gives the same lists on every run with the same library, so the number in a
  // failure's message is enough to find its list again.
  std::mt19937 rng(20000715);
  for (int i = 0; i < 300; ++i) {
    const std::vector<std::string> records = GeneratedRecords(rng);
    Compare(GeneratedPreTests(rng, 1 + Roll(rng, 12), false), records, "generated list " + std::to_string(i));
    if (HasFatalFailure()) return;
  }
}

TEST_F(TallyModelTest, HostileListsCountAsTheRulesSay) {
  std::mt19937 rng(19921114);
  for (int i = 0; i < 300; ++i) {
    const std::vector<std::string> records = GeneratedRecords(rng);
    // Odd rounds vary the list's own layout with mixed line ends; even rounds join fragments at
    // random.
    const std::string pretest = i % 2 ? GeneratedPreTests(rng, 1 + Roll(rng, 8), true) : HostileBytes(rng);
    Compare(pretest, records, "hostile list " + std::to_string(i));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
