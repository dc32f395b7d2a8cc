#pragma once
// BALL_SET.DTA: every pre-test of PRETEST.TXT under the key of its ball set
// and machine.

#include <string>
#include <string_view>

#include "data/load_progress.h"
#include "pc/files.h"

namespace drawstat {

// The records of BALL_SET.DTA, made item by item as PRETEST.TXT is read.
class BallSetRecords {
 public:
  explicit BallSetRecords(pc::OutputFile& out) : out_(out) {}
  // The next item of PRETEST.TXT, upper-cased.
  void Take(std::string_view item);

  // What Take does for the common items, known by their shape. A machine
  // item "DRAWING MACHINE d" (d 1-3):
  void TakeMachine(char digit) { key_.assign(1, digit); }
  // A ball-set item "BALL SET: x":
  void TakeSet(char letter);
  // A pre-test item: its record begins at the pointer given (room for
  // OutputFile::kRoom - 16 bytes of number characters), and ends where the
  // caller has written them to.
  char* BeginPreTest();
  void EndPreTest(char* end);

 private:
  void Write(std::string_view item);
  pc::OutputFile& out_;
  std::string key_;  // BallSetKey
};

// PRETEST.TXT to BALL_SET.DTA, alone (the load does it while it counts).
void WriteBallSetFile(const LoadProgress& progress = StepOnly);
// The digits and points of a text, with "-" and blanks as blanks; all else dropped.
std::string KeepNumberCharacters(std::string_view text);

}  // namespace drawstat
