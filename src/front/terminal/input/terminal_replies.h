#pragma once
// What the terminal says of itself at start-up: whether it shows pictures
// (the kitty graphics protocol, sixel), the size of its cells in pixels and
// the colours of its 16 palette entries. The queries go out in one write,
// the primary device attributes last: every terminal answers those, so their
// answer ends the wait. The replies are outside input: the parser is pure,
// bounded and keeps whatever is not a reply (keys typed meanwhile) in order.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace front {

// A colour as OSC 4 answers it, in 16-bit components: given back so, it is
// the terminal's own again to the last bit it said.
struct XColour {
  uint16_t r = 0, g = 0, b = 0;
  constexpr bool operator==(const XColour&) const = default;
};
using TerminalPalette = std::array<std::optional<XColour>, 16>;

struct TerminalReplies {
  bool answered = false;                // the device attributes came
  bool sixel = false;                   // device attribute 4
  bool kitty = false;                   // the graphics query came back OK
  int cellWidth = 0, cellHeight = 0;    // pixels of a cell (CSI 16 t)
  int textWidth = 0, textHeight = 0;    // pixels of the text area (CSI 14 t)
  int colourRegisters = 0;              // sixel colour registers (XTSMGRAPHICS)
  int sixelWidth = 0, sixelHeight = 0;  // the largest sixel image (XTSMGRAPHICS)
  TerminalPalette palette;              // the entries it told the colour of (OSC 4)
};

// What is asked: the pictures' questions (the protocols, the cell size, the
// sixel limits), the 16 palette entries, or both.
struct Questions {
  bool pictures = false, palette = false;
  bool any() const { return pictures || palette; }
};

// The queries, in the order their answers come; nothing when nothing is asked.
std::string QueryText(Questions questions);

class ReplyParser {
 public:
  // Takes bytes as they arrive; true once the device attributes have come.
  bool Feed(std::string_view bytes);
  const TerminalReplies& replies() const { return replies_; }
  // The bytes that were not replies, in order, with whatever was left
  // unfinished (a string cut short as its introducer, so that a key decoder
  // drops its rest); the parser starts afresh.
  std::string TakeInput();

  // Longest reply kept whole; a longer string is dropped, a longer control
  // sequence given back as input.
  static constexpr size_t kMaxSequence = 512;
  static constexpr size_t kMaxInput = 4096;  // input kept; more is dropped

 private:
  void Parse();
  // Each returns the length of the sequence at pending_[at], 0 when it is
  // not complete yet; -1 when it is not a reply after all.
  long ControlSequence(size_t at);
  long String(size_t at);
  void Keep(std::string_view bytes);
  void Interpret(char type, std::string_view body);

  std::string pending_;
  std::string input_;
  bool skipping_ = false;  // inside a string too long to keep, up to its end
  TerminalReplies replies_;
};

}  // namespace front
