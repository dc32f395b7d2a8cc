#include "report/writers/words.h"

#include "data/tally_cube.h"
#include "report/writers/table.h"

namespace drawstat::report {

namespace {
std::string Range(int from, int to) {
  return from == to ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to);
}
std::string Letter(int set) { return std::string(1, char('A' + set - 1)); }

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return text;
}

std::string ExampleText(const NoteExample& e) {
  static constexpr const char* kPlaces[] = {"", "first", "second", "third", "fourth", "fifth", "sixth"};
  if (e.lists > 0) return e.date + " to " + e.lastDate + ", " + std::to_string(e.lists) + " lists";
  if (e.drawingKind < 0 || e.drawingKind > 6) return e.date;
  std::string numbers;
  for (int n : e.numbers) numbers += (numbers.empty() ? "" : "-") + std::to_string(n);
  return e.date + (e.drawingKind == 0 ? " winning drawing" : std::string(" ") + kPlaces[e.drawingKind] + " pre-test") +
         ": " + (numbers.empty() ? "no number" : numbers);
}

// The examples in brackets: " (a, b and c)", or " (such as a and b)" when there are more.
// A run of lists is one example, however many lists it holds.
std::string Such(const Note& n) {
  const int64_t examples = n.kind == NoteKind::kNotInDrawnOrder ? n.runs : n.count;
  return (examples > int64_t(n.examples.size()) ? " (such as " : " (") + Joined(ExampleTexts(n)) + ")";
}
}  // namespace

std::string MachinesOf(const SelectionRow& row) { return Range(row.machineFrom, row.machineTo); }
std::string BallSetsOf(const SelectionRow& row) {
  return row.ballSetFrom == row.ballSetTo ? Letter(row.ballSetFrom)
                                          : Letter(row.ballSetFrom) + "-" + Letter(row.ballSetTo);
}
std::string KindsOf(const SelectionRow& row) {
  if (row.kindFrom == 0 && row.kindTo == 0) return "winning";
  if (row.kindFrom == 0) return "winning and test";
  return "test";
}
std::string BallsOf(const SelectionRow& row) { return Range(row.positionFrom, row.positionTo); }

std::string DescribeRow(const SelectionRow& row) {
  const bool oneMachine = row.machineFrom == row.machineTo, oneSet = row.ballSetFrom == row.ballSetTo;
  const bool oneBall = row.positionFrom == row.positionTo;
  return std::string(oneMachine ? "machine " : "machines ") + MachinesOf(row) +
         (oneSet ? ", ball set " : ", ball sets ") + BallSetsOf(row) + ", " + KindsOf(row) + " drawings, " +
         (oneBall ? "first ball only" : "balls " + BallsOf(row));
}

std::string Plural(int64_t n, std::string_view one, std::string_view many) {
  return Grouped(n) + " " + std::string(n == 1 ? one : many);
}

std::string UntestedWords(const CountsReport& r) {
  if (r.untested != Untested::kOneDrawing) return {};
  return "one drawing: in every fair history " + Plural(r.perDrawing, "number is", "numbers are") +
         " counted once and the rest not at all, so the statistic is the same in all of them and no p-value can say "
         "anything";
}

std::string_view GroupsName(Groups groups) { return groups == Groups::kMachines ? "machines" : "ball-sets"; }

std::string_view KindsName(Kinds kinds) {
  return kinds == Kinds::kWinning ? "winning" : kinds == Kinds::kTest ? "test" : "all";
}

std::string_view NoteKindName(NoteKind kind) {
  switch (kind) {
    case NoteKind::kNotInDrawnOrder: return "not_in_drawn_order";
    case NoteKind::kAscendingByChance: return "ascending_by_chance";
    case NoteKind::kDateInNoRecord: return "date_in_no_record";
    case NoteKind::kRecordCountedAgain: return "record_counted_again";
    case NoteKind::kNoPretestBlock: return "no_pretest_block";
    case NoteKind::kRepeatedNumbers: return "repeated_numbers";
    case NoteKind::kFewerThanSixNumbers: return "fewer_than_six_numbers";
    case NoteKind::kSimulatedPretests: return "simulated_pretests";
    case NoteKind::kNotSixNumbers: return "not_six_numbers";
  }
  return "note";
}

std::vector<std::string> ExampleTexts(const Note& note) {
  if (note.kind == NoteKind::kSimulatedPretests) return {note.quoted};
  std::vector<std::string> texts;
  for (const NoteExample& e : note.examples) texts.push_back(ExampleText(e));
  return texts;
}

std::string NoteText(const Note& n) {
  const bool one = n.count == 1;
  const char* leftOut = one ? "it is left out." : "they are left out.";
  switch (n.kind) {
    case NoteKind::kNotInDrawnOrder:
      return Plural(n.count, "winning list is", "winning lists are") + " in ascending order in " +
             Plural(n.runs, "run", "runs") + " that chance alone would hardly make" + Such(n) +
             ", not in the order drawn: ball 1 there is the smallest number. They are left out of every "
             "ball-position selection and kept in the selections of all six balls.";
    case NoteKind::kAscendingByChance:
      return Plural(n.count, "more winning list is", "more winning lists are") + " in ascending order alone" + Such(n) +
             "; chance makes about " + Fixed(n.byChance, 1) + " of so many lists ascending (one in 720), so " +
             (one ? "it counts" : "they count") + " as drawn.";
    case NoteKind::kDateInNoRecord:
      return Plural(n.count, "drawing date of PRETEST.TXT is", "drawing dates of PRETEST.TXT are") +
             " in no winning record" + Such(n) + ". " + (one ? "Its block" : "Their blocks") + " (the winning drawing" +
             (one ? "" : "s") + " and " + Plural(n.preTests, "pre-test", "pre-tests") + ") " + (one ? "is" : "are") +
             " left out: the program counts the last winning record for such a date, another drawing's numbers, and "
             "the report never counts a drawing against another.";
    case NoteKind::kRecordCountedAgain:
      return Plural(n.count, "block of PRETEST.TXT names", "blocks of PRETEST.TXT name") +
             " a drawing date that an earlier block names too" + Such(n) + ": the winning record is counted once.";
    case NoteKind::kNoPretestBlock:
      return Plural(n.count, "winning drawing of WINNGNOS.TXT has", "winning drawings of WINNGNOS.TXT have") +
             " no block in PRETEST.TXT" + Such(n) + ": the program counts " + (one ? "it" : "them") +
             " in no chart, no graph and no selection here, while its grid, the overdue numbers and the serial "
             "tests take " +
             (one ? "it" : "them") +
             ". A block with the drawing's date, machine and ball set in "
             "PRETEST.TXT counts " +
             (one ? "it." : "them.");
    case NoteKind::kRepeatedNumbers:
      return Plural(n.count, "drawing lists", "drawings list") + " a number more than once" + Such(n) +
             ". The tests take six different numbers a drawing: " + leftOut;
    case NoteKind::kFewerThanSixNumbers:
      return Plural(n.count, "drawing has", "drawings have") +
             " fewer than six numbers from 1 to 50, one out of range or missing" + Such(n) +
             ". The tests take six numbers a drawing: " + leftOut;
    case NoteKind::kSimulatedPretests:
      return "PRETEST.TXT says of its " + Plural(n.count, "pre-test", "pre-tests") + ": \"" + n.quoted +
             "\" What the report finds about pre-tests, machines and ball sets then describes that generator, not "
             "the lottery.";
    case NoteKind::kNotSixNumbers:
      return Plural(n.count, "winning record has", "winning records have") + " no six different numbers from 1 to 50" +
             (n.examples.empty() ? ""
                                 : " (" + ExampleText(n.examples.front()) + (n.count > 1 ? " and others" : "") + ")") +
             ": left out, since chance's figures are for six.";
  }
  return {};
}

}  // namespace drawstat::report
