#pragma once
// The PC's screen in a full-screen terminal, keys read from stdin. The
// terminal is driven through its terminfo entry: the frame builder decides
// what to send, the terminfo painter how; this class owns the terminal's
// modes, the signals and the input, and fills in the wait loop (its input
// and wake-ups, its frames).

#include <termios.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "front/common/front_end.h"
#include "front/common/options.h"
#include "front/common/signals.h"
#include "front/common/wait_loop.h"
#include "front/terminal/cells/frame_builder.h"
#include "front/terminal/input/key_decoder.h"
#include "front/terminal/tty/terminfo_painter.h"

namespace front {

// What the terminal check found out before the screen starts.
struct TerminalSetup {
  TerminalProfile profile;
  TerminfoStrings strings;
  int rows = 25, columns = 80;    // terminfo's size, for when the terminal does not say
  std::string term;               // TERM
  std::string multiplexer;        // "tmux", "screen", or empty outside both
  std::string richerTerm;         // a type of 256 colours known here, for the advice at the end
  Pixels pixels = Pixels::kAuto;  // --pixels
};

class TtyFrontEnd : public FrontEnd, private signals::Listener, private WaitLoop::Parts {
 public:
  explicit TtyFrontEnd(TerminalSetup setup);
  ~TtyFrontEnd() override;
  TtyFrontEnd(const TtyFrontEnd&) = delete;
  TtyFrontEnd& operator=(const TtyFrontEnd&) = delete;

  pc::DisplayKind display() const override { return pc::DisplayKind::kVga; }
  void Attach(pc::Video& video) override;
  void Finish() override;
  std::string endNote() const override { return endNote_; }
  void GatherKeys(pc::Keyboard& keyboard, bool block) override { loop_.GatherKeys(keyboard, block); }
  void Idle(pc::Keyboard& keyboard) override { loop_.Idle(keyboard); }
  void Sound(const std::vector<pc::Tone>& tones) override;
  void Pause(pc::Keyboard& keyboard, WaitLoop::Time until) override { loop_.Pause(keyboard, until); }

 private:
  void EnterScreen();
  void LeaveScreen();
  // What a crash sends: the text that leaves the screen as it is now.
  void UpdateCrashText();
  // The terminal given back: `pictures` (what takes them away), the palette, the modes.
  std::string LeaveText(const std::string& pictures) const;
  // The start-up query (pictures, palette) and what follows from the answers.
  void AskTerminal();
  void ApplyModes();
  // Ctrl-Z and fg, a stop from outside, a resize.
  void Stopping() override;
  void Continued() override;
  void Resized() override { FollowSize(); }
  void FollowSize();
  void AskForRows();
  void GiveSizeBack();
  // The wait loop's parts: keys from stdin, wake-ups from it, the signals
  // and the end of an escape sequence; a frame when the screen changed.
  WaitLoop::Time Now() const override { return WaitLoop::Clock::now(); }
  int TakeInput(pc::Keyboard& keyboard) override;
  bool Changed(WaitLoop::Time now) const override;
  void Present(WaitLoop::Time now) override;
  std::optional<WaitLoop::Time> NextWake(WaitLoop::Time now) override;
  void Sleep(std::optional<WaitLoop::Time> until) override;
  bool InputEnded() const override { return inputClosed_ && !decoder_.deadline(); }
  void Write(std::string_view bytes);

  int defaultRows_, defaultColumns_;
  Pixels pixels_;
  std::string term_, multiplexerName_, richerTerm_;
  bool multiplexer_;
  int grownFromRows_ = 0, grownFromColumns_ = 0;  // the size before the terminal gave us 25 rows
  TerminalReplies replies_;                       // what the terminal said of itself at start-up
  std::string earlyInput_;                        // typed while the terminal was asked
  std::string paletteSet_, paletteBack_;          // the VGA's colours into the terminal's palette, and out
  std::string endNote_;
  std::string crashText_;  // as the signal module has it
  pc::Video* video_ = nullptr;
  FrameBuilder builder_;
  TerminfoPainter painter_;
  KeyDecoder decoder_;
  WaitLoop loop_{*this};
  bool active_ = false;
  bool shown_ = false;  // the screen is entered (not left for a stop)
  bool inputClosed_ = false;
  bool haveModes_ = false;
  struct termios savedModes_ {};
  uint64_t sentGeneration_ = ~uint64_t(0);
  bool frameNeeded_ = true;  // the terminal changed (size, contents) since the last frame
};

}  // namespace front
