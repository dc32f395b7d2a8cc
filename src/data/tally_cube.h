#pragma once
// The tally cube: how often each number came up, by drawing machine, ball
// set, kind of drawing and ball position; built once per run.

#include <cstdint>
#include <string>
#include <string_view>

namespace drawstat {

// Counts by machine 1-3, ball set 1-9 (A-I), kind 0-6 (0 the winning
// drawing, 1-6 the pre-tests), ball position 1-6 and number 1-50.
int16_t TallyCount(int machine, int ballSet, int kind, int position, int number);
bool TallyCubeReady();  // a complete cube exists

// The one-time data load: the data-load screen, BALL_SET.DTA, the counts.
void BuildTallyCube();
void AdvanceProgressBar();
extern int16_t ProgressBarEnd;
std::string KeepNumberCharacters(std::string_view text);

}  // namespace drawstat
