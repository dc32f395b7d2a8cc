#pragma once
// The checks of the data before any test: what in the files breaks the
// chance model of the tests, and the counts the tests use without it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tally_cube.h"
#include "data/winning_records.h"

namespace drawstat::report {

// What a note is about, so that each report shows the notes of the drawings it counts.
inline constexpr unsigned kAboutOrder = 1;     // the order of the numbers of winning drawings (ball positions)
inline constexpr unsigned kAboutWinning = 2;   // the winning drawings
inline constexpr unsigned kAboutPreTests = 4;  // the pre-tests
inline constexpr unsigned kAboutGroups = 8;    // the machines and ball sets that PRETEST.TXT gives each drawing

// What a note is about. The words of each are the writers'.
enum class NoteKind {
  kNotInDrawnOrder,      // runs of winning lists in ascending order, taken as not in drawn order
  kAscendingByChance,    // winning lists in ascending order alone, taken as drawn
  kDateInNoRecord,       // pre-test blocks whose date no winning record holds
  kRecordCountedAgain,   // blocks naming a date that an earlier block names too
  kNoPretestBlock,       // winning drawings that no block names: they count in no chart
  kRepeatedNumbers,      // drawings listing a number more than once
  kFewerThanSixNumbers,  // drawings with fewer than six numbers from 1 to 50
  kSimulatedPretests,    // PRETEST.TXT calls its pre-tests simulated
  kNotSixNumbers,        // winning records without six different numbers (the test number's tallies)
};

// One example of a note: a drawing date; a run of lists from `date` (its
// oldest) to `lastDate`; or a drawing with its numbers.
struct NoteExample {
  std::string date{};  // as the file writes it
  std::string lastDate{};
  int64_t lists = 0;
  int drawingKind = -1;  // of a drawing shown with its numbers: 0 winning, 1-6 its pre-test
  std::vector<int> numbers{};
};

struct Note {
  NoteKind kind = NoteKind::kNotInDrawnOrder;
  int64_t count = 0;                    // lists, drawings, dates or pre-tests, as the kind says
  std::vector<NoteExample> examples{};  // at most a few
  unsigned concerns = 0;
  int64_t runs = 0;      // kNotInDrawnOrder: the runs that the lists make
  int64_t preTests = 0;  // kDateInNoRecord: the pre-tests of those blocks, left out with them
  double byChance = 0;   // kAscendingByChance: how many of so many lists chance alone makes ascending
  std::string quoted{};  // kSimulatedPretests: the heading's own words, as the file has them
};

// The drawings of the tally that the tests count, after the checks.
struct CheckedTally {
  std::unique_ptr<TallyCube> asCounted;      // as the program counts, for its screens
  std::unique_ptr<TallyCube> wholeDrawings;  // every drawing the checks let through
  std::unique_ptr<TallyCube> drawnOrder;     // the same without the winning lists not in drawn order
  std::vector<Note> notes;
};

// Counts PRETEST.TXT against the winning records (newest first), as the
// program does, and checks every drawing on the way: a block whose date no
// record holds is left out (the program would count the last record for
// it), a record is counted once however many blocks name its date, and
// drawings without six different numbers from 1 to 50 are left out. Runs
// of two or more winning lists in ascending order are taken as lists not
// in drawn order. `pretestStart` is the beginning of PRETEST.TXT.
CheckedTally CheckTally(RecordList records, std::string_view pretestStart);

// The lines of the heading of PRETEST.TXT (those before the first empty
// one) from the one that says "simulated" on, trimmed and joined by blanks;
// nothing when the heading does not say so. Reads at most the first 2048
// characters of `start`.
std::optional<std::string> SimulatedNotice(std::string_view start);

// The beginning of PRETEST.TXT of the current folder: at most 2048 bytes.
std::string PretestStart();

// The notes of `notes` about any of `concerns`.
std::vector<Note> NotesAbout(std::span<const Note> notes, unsigned concerns);

// The runs of two or more records in a row (newest first) whose six numbers
// are in ascending order, as [first, last] indexes; and the single ones.
struct AscendingLists {
  std::vector<std::pair<size_t, size_t>> runs;
  std::vector<size_t> single;
};
AscendingLists FindAscendingLists(RecordList records);

}  // namespace drawstat::report
