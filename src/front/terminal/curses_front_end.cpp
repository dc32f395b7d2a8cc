#include "front/terminal/curses_front_end.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>

#include "front/common/cp437.h"
#include "front/terminal/block_mosaic.h"
#include "front/terminal/colour_map.h"
#include "front/terminal/terminal_signals.h"
#include "pc/errors.h"
#include "pc/keyboard.h"

namespace front {

namespace signals = terminal_signals;

namespace {
constexpr auto kFrame = std::chrono::milliseconds(16);
constexpr int kNeedColumns = 80, kNeedRows = 25;

KeyDecoder::Time Now() {
  return std::chrono::duration_cast<KeyDecoder::Time>(std::chrono::steady_clock::now().time_since_epoch());
}
}  // namespace

CursesFrontEnd::CursesFrontEnd(TerminalTraits traits)
    : traits_(std::move(traits)), decoder_(EscapeDelayFromEnvironment()) {}

CursesFrontEnd::~CursesFrontEnd() { Finish(); }

void CursesFrontEnd::Attach(pc::Video& video) {
  video_ = &video;
  std::setlocale(LC_CTYPE, "");
  // Ours first, so that curses installs no handlers of its own.
  signals::Install(traits_.resetText);
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) {
    signals::Uninstall();
    return;
  }
  set_term(screen_);
  cbreak();  // not raw(): Ctrl-C and Ctrl-Z keep working
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  typeahead(-1);  // draw every frame whole, even with keys waiting
  scrollok(stdscr, FALSE);
  start_color();
  colours_ = std::min(COLORS, 256);
  hasBlink_ = (termattrs() & A_BLINK) != 0;
  signals::SetScreenActive(true);
  Present();
}

void CursesFrontEnd::Finish() {
  if (!screen_) return;
  curs_set(1);
  endwin();
  signals::SetScreenActive(false);
  delscreen(screen_);
  screen_ = nullptr;
  std::fflush(stdout);
  signals::Uninstall();
}

void CursesFrontEnd::HandleSignals() {
  if (int sig = signals::TakeEndSignal()) throw pc::ProgramEnd{128 + sig, sig};
  if (signals::TakeStop()) Suspend();
  if (signals::TakeContinue()) {  // stopped from outside: the screen may be anything
    repaint_ = true;
    FollowSize();
  }
  if (signals::TakeResize()) FollowSize();
}

void CursesFrontEnd::Suspend() {
  if (screen_) {
    curs_set(1);
    endwin();
    signals::SetScreenActive(false);
  }
  signals::StopSelf();
  if (screen_) {
    signals::SetScreenActive(true);
    cursorState_ = -1;
    repaint_ = true;
    FollowSize();
    Present();
  }
}

void CursesFrontEnd::FollowSize() {
  if (!screen_) return;
  struct winsize ws {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resizeterm(ws.ws_row, ws.ws_col);
  repaint_ = clearTerminal_ = true;
}

int CursesFrontEnd::TakeInput(pc::Keyboard& keyboard) {
  int delivered = 0;
  auto deliver = [&](const std::vector<pc::Key>& keys) {
    for (const pc::Key& key : keys) keyboard.Push(key), ++delivered;
  };
  while (!inputClosed_) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR))) break;
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0) {
      deliver(decoder_.Feed(std::string_view(buffer, size_t(n)), Now()));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      inputClosed_ = true;
    }
  }
  deliver(decoder_.Poll(Now()));
  return delivered;
}

void CursesFrontEnd::GatherKeys(pc::Keyboard& keyboard, bool block) {
  for (;;) {
    signals::DrainWakeups();  // before the flags are read, so that no wake-up is lost
    HandleSignals();
    if (TakeInput(keyboard) > 0) return;
    if (!block) {
      PresentIfDue();
      return;
    }
    if (inputClosed_ && !decoder_.deadline()) throw pc::ProgramEnd{pc::ProgramEnd::kKeysRanOut};  // no keys will ever come
    Present();
    int timeout = -1;
    if (auto deadline = decoder_.deadline()) timeout = int(std::max<int64_t>(0, (*deadline - Now()).count()) + 1);
    pollfd fds[2] = {{signals::WakeupFd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    poll(fds, inputClosed_ ? 1 : 2, timeout);
  }
}

void CursesFrontEnd::Idle(pc::Keyboard& keyboard) {
  HandleSignals();
  const Clock::time_point now = Clock::now();
  if (now < nextFrame_) return;
  TakeInput(keyboard);
  PresentIfDue();
}

void CursesFrontEnd::Sound(const std::vector<pc::Tone>& tones) {
  // A terminal has a bell and nothing else: a tune rings it once.
  if (screen_ && !tones.empty()) beep();
}

void CursesFrontEnd::PresentIfDue() {
  const Clock::time_point now = Clock::now();
  if (now < nextFrame_) return;
  Present();
}

void CursesFrontEnd::Present() {
  if (!screen_ || !video_) return;
  nextFrame_ = Clock::now() + kFrame;
  const pc::Video& video = *video_;
  if (!repaint_ && video.generation() == shownGeneration_ && video.modeSerial() == shownMode_) return;
  if (COLS < kNeedColumns || LINES < kNeedRows) {
    ShowNotice();
    return;
  }
  if (noticeShown_ || video.modeSerial() != shownMode_) repaint_ = true;
  noticeShown_ = false;
  const bool full = repaint_;
  if (full) {
    bkgdset(' ' | COLOR_PAIR(0));
    erase();
  }
  if (clearTerminal_) clearok(curscr, TRUE);
  clearTerminal_ = false;
  if (!PaintCells(full)) {
    // Out of colour pairs: start the table afresh and paint everything with it.
    pairs_.clear();
    nextPair_ = 1;
    PaintCells(true);
  }
  repaint_ = false;
  shownGeneration_ = video.generation();
  shownMode_ = video.modeSerial();
  refresh();
}

bool CursesFrontEnd::PaintCells(bool full) {
  pc::Video& video = *video_;
  const int rows = video.rows(), columns = video.columns();
  const size_t count = size_t(rows) * columns;
  video.TakeDamage(damage_);
  if (full || shadow_.size() != count) shadow_.assign(count, TermCell{});
  // The PC's screen sits in the middle of a larger terminal; rows beyond a
  // shorter one (the 30-row mode in 25 rows) are cut off.
  const int top = std::max(0, (LINES - rows) / 2), left = std::max(0, (COLS - columns) / 2);
  pairsFull_ = false;
  for (int row = 1; row <= rows && top + row - 1 < LINES; ++row) {
    for (int col = 1; col <= columns; ++col) {
      const size_t i = size_t(row - 1) * columns + (col - 1);
      if (shadow_[i].pair >= 0 && i < damage_.size() && !damage_[i]) continue;
      const TermCell cell = Compose(row, col);
      if (pairsFull_ && !full) return false;
      if (cell == shadow_[i]) continue;
      shadow_[i] = cell;
      wchar_t text[2] = {wchar_t(cell.ch), 0};
      int pair = cell.pair;
      cchar_t cc;
      setcchar(&cc, text, cell.attrs, short(pair < 0x8000 ? pair : 0), &pair);
      mvadd_wch(top + row - 1, left + col - 1, &cc);
    }
  }
  PlaceCursor(top, left);
  return true;
}

void CursesFrontEnd::PlaceCursor(int top, int left) {
  const pc::Video& video = *video_;
  const pc::CursorState& cursor = video.cursor();
  int want = 0;
  if (!video.graphics() && cursor.visible && top + cursor.row - 1 < LINES) {
    move(top + cursor.row - 1, left + cursor.col - 1);
    want = cursor.start <= 3 ? 2 : 1;  // a tall cursor as a block, a low one as an underline
  }
  if (want == cursorState_) return;
  if (curs_set(want) == ERR && want == 2) curs_set(1);
  cursorState_ = want;
}

void CursesFrontEnd::ShowNotice() {
  if (noticeShown_ && !repaint_) return;
  bkgdset(' ' | COLOR_PAIR(0));
  erase();
  char text[160];
  std::snprintf(text, sizeof text,
                "Drawstat needs a terminal of at least %d columns and %d rows; this one has %dx%d.", kNeedColumns,
                kNeedRows, COLS, LINES);
  mvaddstr(0, 0, text);
  if (cursorState_ != 0) curs_set(0), cursorState_ = 0;
  if (clearTerminal_) clearok(curscr, TRUE);
  clearTerminal_ = false;
  refresh();
  noticeShown_ = true;
  repaint_ = false;
  std::vector<uint8_t> ignored;
  video_->TakeDamage(ignored);
}

CursesFrontEnd::TermCell CursesFrontEnd::Compose(int row, int col) {
  const pc::Video& video = *video_;
  TermCell out;
  pc::Rgb fg, bg;
  bool blink = false;
  if (!video.graphics()) {
    const pc::Cell cell = video.CellAt(row, col);
    out.ch = Cp437ToUnicode(cell.ch);
    fg = video.Shown(cell.attr & 15);
    bg = video.Shown((cell.attr >> 4) & 7);
    blink = (cell.attr & 0x80) != 0;
  } else if (const pc::TextRecord text = video.RecordAt(row, col); text.written && text.ch != ' ' && text.ch != 0) {
    out.ch = Cp437ToUnicode(text.ch);
    fg = video.Shown(text.fg);
    bg = video.Shown(text.bg);
  } else {
    const int h = video.cellHeight(), x0 = (col - 1) * 8, y0 = (row - 1) * h;
    uint8_t pixels[8 * 16];
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = video.PixelAt(x0 + x, y0 + y);
    const Mosaic m = ChooseMosaic(std::span<const uint8_t>(pixels, size_t(8 * h)), h);
    out.ch = traits_.linuxConsole ? LinuxConsoleGlyph(m.glyph) : m.glyph;
    fg = video.Shown(m.fg);
    bg = video.Shown(m.bg);
    if (m.underline) out.attrs |= A_UNDERLINE;
  }
  const TerminalColours colours = MapColours(fg, bg, colours_);
  if (colours.bold) out.attrs |= A_BOLD;
  if (blink && hasBlink_) out.attrs |= A_BLINK;
  out.pair = PairFor(colours.fg, colours.bg);
  return out;
}

int CursesFrontEnd::PairFor(int fg, int bg) {
  const int key = fg * 256 + bg;
  if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
  if (nextPair_ >= COLOR_PAIRS) {
    pairsFull_ = true;
    return 0;
  }
  const int pair = nextPair_++;
#if defined(NCURSES_EXT_COLORS)
  init_extended_pair(pair, fg, bg);
#else
  init_pair(short(pair), short(fg), short(bg));
#endif
  pairs_.emplace(key, pair);
  return pair;
}

}  // namespace front
