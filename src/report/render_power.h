#pragma once
// The smallest bias a test finds, in words and as JSON.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "report/analyses.h"
#include "report/power.h"
#include "report/render.h"

namespace drawstat::report {

inline constexpr double kPower = 0.8;

nlohmann::ordered_json PowerJson(const std::optional<SmallestBias>& bias);
// The paragraph on the bias that `drawings` drawings find, of `perDrawing` balls each.
std::string PowerText(const std::optional<SmallestBias>& bias, int64_t drawings, int perDrawing);

// The counts as RenderCounts gives them, with that paragraph (text) or a
// "power" object (JSON) added.
std::string WithPowerNote(std::string counts, const CountsReport& report, Format format);

// The comparison as RenderComparison gives it, with the bias that one group
// alone must show to be found: a paragraph (text) or a "power" object (JSON).
std::string WithPowerNote(std::string comparison, const CompareReport& report, Format format);

}  // namespace drawstat::report
