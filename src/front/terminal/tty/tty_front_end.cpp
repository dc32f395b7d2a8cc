#include "front/terminal/tty/tty_front_end.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

#include "front/common/readable_wait.h"
#include "front/common/write_all.h"
#include "front/terminal/cells/terminal_palette.h"
#include "front/terminal/pictures/sixel_image.h"
#include "front/terminal/tty/size_request.h"
#include "front/terminal/tty/terminal_query.h"
#include "pc/keyboard.h"

namespace front {

namespace {
// The key decoder's time: milliseconds of the steady clock.
KeyDecoder::Time DecoderNow() {
  return std::chrono::duration_cast<KeyDecoder::Time>(WaitLoop::Clock::now().time_since_epoch());
}
}  // namespace

TtyFrontEnd::TtyFrontEnd(TerminalSetup setup)
    : defaultRows_(setup.rows),
      defaultColumns_(setup.columns),
      pixels_(setup.pixels),
      term_(std::move(setup.term)),
      multiplexerName_(std::move(setup.multiplexer)),
      richerTerm_(std::move(setup.richerTerm)),
      multiplexer_(!multiplexerName_.empty()),
      builder_(setup.profile),
      painter_(setup.strings, setup.profile.charset, [this](std::string_view bytes) { Write(bytes); }),
      decoder_(EscapeDelayFromEnvironment()) {}

TtyFrontEnd::~TtyFrontEnd() { Finish(); }

void TtyFrontEnd::Write(std::string_view bytes) {
  // A terminal that is gone takes nothing: the end of input ends the run.
  WriteAll(STDOUT_FILENO, bytes);
}

void TtyFrontEnd::ApplyModes() {
  if (!haveModes_) return;
  struct termios modes = savedModes_;
  // Keys one by one and unechoed; Ctrl-C and Ctrl-Z keep their signals.
  modes.c_lflag &= ~tcflag_t(ICANON | ECHO);
  modes.c_iflag &= ~tcflag_t(ICRNL);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
}

void TtyFrontEnd::EnterScreen() {
  ApplyModes();
  Write(painter_.EnterText() + paletteSet_);
  painter_.Forget();
  builder_.Forget();
  // A crash from here on gives the terminal back from its handler.
  signals::SetCrashModes(haveModes_ ? &savedModes_ : nullptr);
  shown_ = true;
  UpdateCrashText();
  frameNeeded_ = true;
}

void TtyFrontEnd::LeaveScreen() {
  Write(LeaveText(builder_.LeavePictures()));
  painter_.Forget();
  if (haveModes_) tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes_);
  crashText_.clear();
  signals::SetCrashText({});
  signals::SetCrashModes(nullptr);
  shown_ = false;
}

std::string TtyFrontEnd::LeaveText(const std::string& pictures) const {
  return pictures + paletteBack_ + painter_.LeaveText();
}

// Kept up to date as pictures come and go, so that a crash takes away
// what shows.
void TtyFrontEnd::UpdateCrashText() {
  std::string text = LeaveText(builder_.LeavePicturesText());
  if (text == crashText_) return;
  crashText_ = std::move(text);
  signals::SetCrashText(crashText_);
}

void TtyFrontEnd::Attach(pc::Video& video) {
  video_ = &video;
  haveModes_ = tcgetattr(STDIN_FILENO, &savedModes_) == 0;
  signals::Listen(this);
  active_ = true;
  EnterScreen();
  AskTerminal();
  FollowSize();
  AskForRows();
  // The first frame comes with the program's first screen.
}

// One round of questions for the pictures and the palette, so that a
// terminal that answers neither costs one wait.
void TtyFrontEnd::AskTerminal() {
  constexpr auto kAnswerWait = std::chrono::milliseconds(250);
  const TerminalProfile& profile = builder_.profile();
  const Questions questions{AsksTerminal(pixels_, multiplexer_, profile.linuxConsole),
                            AsksPalette(profile, multiplexer_)};
  if (questions.any() && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))
    replies_ = QueryTerminal(STDIN_FILENO, STDOUT_FILENO, questions, kAnswerWait, earlyInput_);
  builder_.StartPictures(ChooseProtocol(pixels_, replies_, SixelBuilt()), replies_);

  const PaletteForm palette = ChoosePaletteForm(profile, multiplexer_, replies_.palette);
  endNote_ = PaletteNote(profile, palette, term_, multiplexerName_, richerTerm_);
  if (palette == PaletteForm::kNone) return;
  if (palette == PaletteForm::kOsc4) builder_.UseVgaPalette();
  paletteSet_ = VgaPaletteText(palette);
  paletteBack_ = PaletteBackText(palette, replies_.palette);
  Write(paletteSet_);
  UpdateCrashText();
}

void TtyFrontEnd::Finish() {
  if (!active_) return;
  active_ = false;
  if (shown_) LeaveScreen();
  GiveSizeBack();
  signals::Listen(nullptr);
}

// A terminal of fewer than 25 rows is asked once for 25, and given a moment
// to answer with a change of size, so that the first frame has them; most
// answer within milliseconds, and one that ignores the request costs the wait
// once. Without an answer the screen is shown in 24 rows.
void TtyFrontEnd::AskForRows() {
  constexpr auto kAnswerWait = std::chrono::milliseconds(200);
  const int rows = builder_.rows(), columns = builder_.columns();
  const std::string request = GrowRequest(rows, columns, multiplexer_);
  if (request.empty()) return;
  Write(request);
  // The wake-up stays for the first wait for a key, which also takes any
  // other signal; the change of size that comes with it (or interrupts the
  // wait) is all this waits for.
  pollfd fd{signals::WakeFd(), POLLIN, 0};
  if (poll(&fd, 1, int(kAnswerWait.count())) != 0) FollowSize();
  if (builder_.rows() == 25) grownFromRows_ = rows, grownFromColumns_ = columns;
}

// The terminal that grew for us gets its size back at the end, unless it was
// resized since.
void TtyFrontEnd::GiveSizeBack() {
  if (grownFromRows_ == 0) return;
  struct winsize ws {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row == 25 && ws.ws_col == grownFromColumns_)
    Write(SizeRequest(grownFromRows_, grownFromColumns_));
}

void TtyFrontEnd::Stopping() {
  if (shown_) LeaveScreen();
}

void TtyFrontEnd::Continued() {
  // After Ctrl-Z the screen was left; stopped from outside, the modes and
  // the screen may be anything since. Either way it is entered and drawn again.
  if (!active_) return;
  EnterScreen();
  FollowSize();
}

void TtyFrontEnd::FollowSize() {
  struct winsize ws {};
  int rows = defaultRows_, columns = defaultColumns_;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    rows = ws.ws_row, columns = ws.ws_col;
  builder_.Resize(rows, columns, ws.ws_xpixel, ws.ws_ypixel);
  painter_.Resize(rows, columns);
  frameNeeded_ = true;
}

int TtyFrontEnd::TakeInput(pc::Keyboard& keyboard) {
  int delivered = 0;
  auto deliver = [&](const std::vector<pc::Key>& keys) {
    // Keys typed blind, while the notice hides the screen, are dropped.
    if (builder_.tooSmall()) return;
    for (const pc::Key& key : keys) keyboard.Push(key), ++delivered;
  };
  if (!earlyInput_.empty()) deliver(decoder_.Feed(std::exchange(earlyInput_, {}), DecoderNow()));
  while (!inputClosed_) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR))) break;
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) {
      deliver(decoder_.Feed(std::string_view(buffer, size_t(n)), DecoderNow()));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      inputClosed_ = true;
    }
  }
  deliver(decoder_.Poll(DecoderNow()));
  return delivered;
}

void TtyFrontEnd::Sleep(std::optional<WaitLoop::Time> until) {
  WaitReadable({signals::WakeFd(), inputClosed_ ? -1 : STDIN_FILENO}, until);
}

std::optional<WaitLoop::Time> TtyFrontEnd::NextWake(WaitLoop::Time) {
  // Just past the end of the escape delay, when a lone Esc is a key.
  if (auto deadline = decoder_.deadline()) return WaitLoop::Time(*deadline + std::chrono::milliseconds(1));
  return std::nullopt;
}

void TtyFrontEnd::Sound(const std::vector<pc::Tone>& tones) {
  // A terminal has a bell and nothing else: a tune rings it once.
  if (active_ && !tones.empty()) Write(painter_.bell().empty() ? "\a" : painter_.bell());
}

bool TtyFrontEnd::Changed(WaitLoop::Time) const {
  return video_ && (frameNeeded_ || video_->generation() != sentGeneration_);
}

void TtyFrontEnd::Present(WaitLoop::Time) {
  if (!active_ || !video_) return;
  if (builder_.Present(*video_, painter_)) UpdateCrashText();
  sentGeneration_ = video_->generation();
  frameNeeded_ = false;
}

}  // namespace front
