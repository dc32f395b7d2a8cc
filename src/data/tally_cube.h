#pragma once
// The tally cube: how often each number came up, by drawing machine, ball
// set, kind of drawing and ball position; built once per run.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "data/data_files.h"
#include "data/load_progress.h"
#include "runtime/checked_table.h"

namespace drawstat {

// Counts by machine 1-3, ball set 1-9 (A-I), kind 0-6 (0 the winning
// drawing, 1-6 the pre-tests), ball position 1-6 and number 1-50. An index
// outside these ranges is the subscript failure; a count never wraps.
struct TallyCube {
  static constexpr int kMachines = 3, kBallSets = 9, kKinds = 7, kPositions = 6, kNumbers = 50;

  int16_t Count(int machine, int ballSet, int kind, int position, int number) const {
    return counts(machine, ballSet, kind, position, number);
  }
  void Set(int machine, int ballSet, int kind, int position, int number, int16_t value) {
    counts(machine, ballSet, kind, position, number) = value;
  }
  void Add(int machine, int ballSet, int kind, int position, int number);  // one more, or overflow

  CheckedTable<int16_t, Dim<1, kMachines>, Dim<1, kBallSets>, Dim<0, kKinds - 1>, Dim<1, kPositions>, Dim<1, kNumbers>>
      counts;
};

int16_t TallyCount(int machine, int ballSet, int kind, int position, int number);
// The cube in use, or none.
const TallyCube* TallyCubeInUse();
// A complete cube exists. A load abandoned part-way leaves none, so the
// next request builds it again.
bool TallyCubeReady();
// Puts a complete cube in use (the load does this when it has counted everything).
void InstallTallyCube(std::unique_ptr<TallyCube> cube);

// The one-time data load: one pass over PRETEST.TXT that writes
// BALL_SET.DTA and counts every pre-test and winning drawing. The cube is
// put in use only once complete; a fault of the count still leaves
// BALL_SET.DTA written whole.
void BuildTallyCube(const LoadProgress& progress = StepOnly);

// One drawing as the load counts it, for a reader that wants more than the cube.
struct CountedDrawing {
  int machine = 0;                    // 1-3
  int ballSet = 0;                    // 1-9
  int kind = 0;                       // 0 the winning drawing, 1-6 the pre-tests
  std::string_view date;              // the block's drawing date as built (mm/dd/yy)
  bool dateInRecords = false;         // some winning record holds `date`
  std::optional<size_t> record;       // kind 0: index of the record counted; none when the ball-set item stood in
  std::span<const BallNumber> balls;  // as counted, in order (position, number); none for a drawing without numbers
};
// Called once for each drawing after its numbers were counted into the cube.
using DrawingObserver = std::function<void(const CountedDrawing&)>;

class WinningLookup;
// The counting of the load alone, with the winning records given instead of
// WINUMS.DTA: nothing is written, and the cube is not put in use.
std::unique_ptr<TallyCube> CountTallyCube(const WinningLookup& records, const LoadProgress& progress = StepOnly,
                                          const DrawingObserver& observer = {});

}  // namespace drawstat
