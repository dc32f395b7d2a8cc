#pragma once
// The PC's screen in a terminal through ncursesw, keys read from stdin.

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "front/common/front_end.h"
#include "front/terminal/key_decoder.h"

struct screen;

namespace front {

// What the terminal check found out before curses started.
struct TerminalTraits {
  bool linuxConsole = false;  // its font lacks the eighth blocks and quadrants
  std::string resetText;      // normal cursor, attributes off, leave the alternate screen
};

class CursesFrontEnd : public FrontEnd {
 public:
  explicit CursesFrontEnd(TerminalTraits traits);
  ~CursesFrontEnd() override;
  CursesFrontEnd(const CursesFrontEnd&) = delete;
  CursesFrontEnd& operator=(const CursesFrontEnd&) = delete;

  pc::DisplayKind display() const override { return pc::DisplayKind::kVga; }
  void Attach(pc::Video& video) override;
  void Finish() override;
  void GatherKeys(pc::Keyboard& keyboard, bool block) override;
  void Idle(pc::Keyboard& keyboard) override;
  void Sound(const std::vector<pc::Tone>& tones) override;

 private:
  using Clock = std::chrono::steady_clock;
  // What one terminal cell shows.
  struct TermCell {
    char32_t ch = 0;
    int pair = -1;  // -1: unknown, draw it
    unsigned attrs = 0;
    bool operator==(const TermCell&) const = default;
  };

  void HandleSignals();
  void Suspend();
  void FollowSize();
  int TakeInput(pc::Keyboard& keyboard);  // keys delivered
  void PresentIfDue();
  void Present();
  bool PaintCells(bool full);  // false when the colour pairs ran out
  void PlaceCursor(int top, int left);
  void ShowNotice();
  TermCell Compose(int row, int col);
  int PairFor(int fg, int bg);

  TerminalTraits traits_;
  pc::Video* video_ = nullptr;
  screen* screen_ = nullptr;
  KeyDecoder decoder_;
  bool inputClosed_ = false;
  int colours_ = 8;
  bool hasBlink_ = false;
  std::unordered_map<int, int> pairs_;  // fg * 256 + bg -> pair
  int nextPair_ = 1;
  bool pairsFull_ = false;

  std::vector<TermCell> shadow_;
  std::vector<uint8_t> damage_;
  bool repaint_ = true;         // every cell to be composed afresh
  bool clearTerminal_ = false;  // the terminal's contents are unknown (resize, continue)
  bool noticeShown_ = false;
  uint64_t shownGeneration_ = ~uint64_t(0);
  uint64_t shownMode_ = ~uint64_t(0);
  int cursorState_ = -1;    // as last given to curs_set
  Clock::time_point nextFrame_{};
};

}  // namespace front
