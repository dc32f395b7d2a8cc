#pragma once
// The tally cube: how often each number came up, by drawing machine, ball
// set, kind of drawing and ball position; built once per run.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace drawstat {

// Counts by machine 1-3, ball set 1-9 (A-I), kind 0-6 (0 the winning
// drawing, 1-6 the pre-tests), ball position 1-6 and number 1-50. An index
// outside these ranges is the subscript failure; a count never wraps.
struct TallyCube {
  static constexpr int kMachines = 3, kBallSets = 9, kKinds = 7, kPositions = 6, kNumbers = 50;

  int16_t Count(int machine, int ballSet, int kind, int position, int number) const {
    return counts[Index(machine, ballSet, kind, position, number)];
  }
  void Set(int machine, int ballSet, int kind, int position, int number, int16_t value) {
    counts[Index(machine, ballSet, kind, position, number)] = value;
  }
  void Add(int machine, int ballSet, int kind, int position, int number);  // one more, or overflow

  std::array<int16_t, kMachines * kBallSets * kKinds * kPositions * kNumbers> counts{};

 private:
  static size_t Index(int machine, int ballSet, int kind, int position, int number);
};

int16_t TallyCount(int machine, int ballSet, int kind, int position, int number);
// A complete cube exists. A load abandoned part-way leaves none, so the
// next request builds it again.
bool TallyCubeReady();
// Puts a complete cube in use (the load does this when it has counted everything).
void InstallTallyCube(std::unique_ptr<TallyCube> cube);

// The one-time data load: the data-load screen, BALL_SET.DTA, the counts.
void BuildTallyCube();

// The data-load screen: the banner and the progress frame with its red bar.
void ShowDataLoadScreen();
void DrawProgressFrame();
// One progress step. The bar is drawn only while the data-load screen's
// frame is up; elsewhere (the import at start-up) the step is only counted.
// It stops at the right end of the frame.
void AdvanceProgressBar();
extern int16_t ProgressBarEnd;

// PRETEST.TXT to BALL_SET.DTA.
void WriteBallSetFile();
std::string KeepNumberCharacters(std::string_view text);

}  // namespace drawstat
