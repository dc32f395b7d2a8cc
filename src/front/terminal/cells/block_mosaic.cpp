#include "front/terminal/cells/block_mosaic.h"

#include <algorithm>
#include <array>

namespace front {

namespace {
enum Shape {
  kBlank,
  kUpper,
  kLower,
  kLeft,
  kRight,
  kUpperLeft,
  kUpperRight,
  kLowerLeft,
  kLowerRight,
  kDiagonalDown,
  kDiagonalUp,
  kRightEdge,
  kLeftEdge,
  kBottomEdge,
  kTopEdge,
  kRightAndBottom,
  kUnderline,
  kShapes
};
static_assert(kShapes == kMosaicShapes);

struct Candidate {
  char32_t glyph;
  bool underline;
};

constexpr std::array<Candidate, kShapes> kCandidates = {{
    {U' ', false},
    {U'\u2580', false},
    {U'\u2584', false},
    {U'\u258C', false},
    {U'\u2590', false},
    {U'\u2598', false},
    {U'\u259D', false},
    {U'\u2596', false},
    {U'\u2597', false},
    {U'\u259A', false},
    {U'\u259E', false},
    {U'\u2595', false},
    {U'\u258F', false},
    {U'\u2581', false},
    {U'\u2594', false},
    {U'\u2595', true},
    {U' ', true},
}};

// Whether pixel (x, y) of an 8 x h cell is lit in the shape.
bool Lit(int shape, int x, int y, int h) {
  const bool top = y < h / 2, left = x < 4;
  const int eighth = std::max(1, h / 8);
  switch (shape) {
    case kUpper: return top;
    case kLower: return !top;
    case kLeft: return left;
    case kRight: return !left;
    case kUpperLeft: return top && left;
    case kUpperRight: return top && !left;
    case kLowerLeft: return !top && left;
    case kLowerRight: return !top && !left;
    case kDiagonalDown: return top == left;
    case kDiagonalUp: return top != left;
    case kRightEdge: return x == 7;
    case kLeftEdge: return x == 0;
    case kBottomEdge: return y >= h - eighth;
    case kTopEdge: return y < eighth;
    case kRightAndBottom: return x == 7 || y == h - 1;
    case kUnderline: return y == h - 1;
    default: return false;
  }
}

// The commonest local colour and how often it occurs; ties to the first.
std::pair<int, int> Commonest(const std::array<int, 128>& counts, int n) {
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (counts[i] > counts[best]) best = i;
  return {best, counts[best]};
}
}  // namespace

char32_t MosaicGlyph(int shape) { return kCandidates[size_t(shape) % kShapes].glyph; }
bool MosaicUnderline(int shape) { return kCandidates[size_t(shape) % kShapes].underline; }

Mosaic ChooseMosaic(std::span<const uint8_t> pixels, int height, uint32_t allowed) {
  allowed |= 1u << kBlank;
  // The distinct values of the cell, ascending, so that ties go to the lower value.
  std::array<uint8_t, 128> values{};
  int n = 0;
  const int count = std::min<int>(int(pixels.size()), 8 * height);
  for (int i = 0; i < count; ++i)
    if (std::find(values.begin(), values.begin() + n, pixels[i]) == values.begin() + n && n < 128)
      values[n++] = pixels[i];
  std::sort(values.begin(), values.begin() + n);
  std::array<uint8_t, 128> local{};
  for (int i = 0; i < count; ++i)
    local[i] = uint8_t(std::find(values.begin(), values.begin() + n, pixels[i]) - values.begin());

  Mosaic best;
  int bestMismatch = count + 1;
  for (int shape = 0; shape < kShapes; ++shape) {
    if (!(allowed & (1u << shape))) continue;
    std::array<int, 128> on{}, off{};
    int onTotal = 0;
    for (int i = 0; i < count; ++i) {
      if (Lit(shape, i % 8, i / 8, height))
        ++on[local[i]], ++onTotal;
      else
        ++off[local[i]];
    }
    const auto [fg, fgCount] = Commonest(on, n);
    const auto [bg, bgCount] = Commonest(off, n);
    const int mismatch = count - fgCount - bgCount;
    if (mismatch < bestMismatch) {
      bestMismatch = mismatch;
      best = {kCandidates[shape].glyph, values[onTotal ? fg : bg], values[bg], kCandidates[shape].underline};
    }
  }
  if (best.fg == best.bg) best = {U' ', best.bg, best.bg, false};
  return best;
}

char32_t LinuxConsoleGlyph(char32_t glyph) {
  switch (glyph) {
    case U'\u2595':
    case U'\u258F': return U'\u2502';  // one-eighth columns: a line
    case U'\u2581': return U'_';
    case U'\u2594':
    case U'\u2598':
    case U'\u259D': return U'\u2580';
    case U'\u2596':
    case U'\u2597': return U'\u2584';
    case U'\u259A':
    case U'\u259E': return U'\u2592';
    default: return glyph;
  }
}

}  // namespace front
