#pragma once
// Golden screens: a screen's dump compared with the file that holds what it
// must be, tests/golden/NAME.txt. A missing file is written from the screen
// and the test fails once, so that a person reads it before it is committed.
// A screen that differs is reported row by row.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testing_support {

::testing::AssertionResult MatchesGolden(std::string_view dump, std::string_view name);

}  // namespace testing_support
