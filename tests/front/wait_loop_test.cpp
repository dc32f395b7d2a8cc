// The one wait loop of the front ends, on parts with a clock of their own:
// when the screen is shown, how long each sleep lasts, when input is taken.

#include "front/common/wait_loop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "front/common/signals.h"
#include "pc/errors.h"
#include "pc/keyboard.h"
#include "pc/pc.h"

namespace {

using front::WaitLoop;
using Time = WaitLoop::Time;
using std::chrono::milliseconds;

Time At(int ms) { return Time(milliseconds(ms)); }
std::string Ms(Time t) {
  return std::to_string(std::chrono::duration_cast<milliseconds>(t.time_since_epoch()).count());
}

// Keys arrive at given moments; a sleep lasts until the next of them or its
// end; something of the front end's own may be due every `wakeEvery`.
class FakeParts : public WaitLoop::Parts {
 public:
  Time now = At(0);
  std::deque<std::pair<int, pc::Key>> arriving;  // at ms
  std::optional<int> wakeEvery;                  // ms
  bool changed = true;
  bool inputEnded = false;
  std::vector<std::string> log;
  std::function<void()> onSleep;

  Time Now() const override { return now; }
  int TakeInput(pc::Keyboard& keyboard) override {
    int n = 0;
    for (; !arriving.empty() && At(arriving.front().first) <= now; arriving.pop_front(), ++n)
      keyboard.Push(arriving.front().second);
    return n;
  }
  bool Changed(Time) const override { return changed; }
  void Present(Time t) override {
    log.push_back("show " + Ms(t));
    changed = false;
  }
  void Tend(Time t) override { log.push_back("tend " + Ms(t)); }
  void Settled() override { log.push_back("settled"); }
  std::optional<Time> NextWake(Time t) override {
    if (!wakeEvery) return std::nullopt;
    const int ms = int(std::chrono::duration_cast<milliseconds>(t.time_since_epoch()).count());
    return At((ms / *wakeEvery + 1) * *wakeEvery);
  }
  void Sleep(std::optional<Time> until) override {
    log.push_back("sleep to " + (until ? Ms(*until) : std::string("-")));
    if (onSleep) onSleep();
    std::optional<Time> wake = until;
    if (!arriving.empty()) wake = front::Earliest(wake, At(arriving.front().first));
    if (!wake) throw std::logic_error("sleeps for ever");
    now = std::max(now, *wake);
  }
  bool InputEnded() const override { return inputEnded; }
};

struct Rig {
  FakeParts parts;
  WaitLoop loop{parts};
  pc::NullHost host;
  pc::Keyboard keyboard{host};
  std::vector<pc::Key> Queued() {
    std::vector<pc::Key> keys;
    while (keyboard.queued()) keys.push_back(*keyboard.Read());
    return keys;
  }
};

using Log = std::vector<std::string>;

TEST(WaitLoopTest, AWaitForAKeyShowsTheScreenAndSleepsUntilInputOrAWakeUp) {
  struct Case {
    const char* what;
    std::deque<std::pair<int, pc::Key>> arriving;
    std::optional<int> wakeEvery;
    Log log;
  };
  const pc::Key a = pc::Key::Char('a');
  const Case cases[] = {
      {"a key at hand is taken at once, with no frame", {{0, a}}, {}, {}},
      {"the screen is shown whole, then it sleeps until the key", {{250, a}}, {}, {"show 0", "settled", "sleep to -"}},
      {"a blink wakes it to show the screen again",
       {{250, a}},
       100,
       {"show 0", "settled", "sleep to 100", "show 100", "settled", "sleep to 200", "show 200", "settled",
        "sleep to 300"}},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.parts.arriving = c.arriving;
    rig.parts.wakeEvery = c.wakeEvery;
    rig.loop.GatherKeys(rig.keyboard, true);
    EXPECT_EQ(rig.parts.log, c.log) << c.what;
    EXPECT_EQ(rig.Queued(), std::vector<pc::Key>{a}) << c.what;
  }
}

TEST(WaitLoopTest, AWaitForAKeyWhenNoneWillComeEndsTheRun) {
  Rig rig;
  rig.parts.inputEnded = true;
  try {
    rig.loop.GatherKeys(rig.keyboard, true);
    ADD_FAILURE() << "the run goes on";
  } catch (const pc::ProgramEnd& end) {
    EXPECT_EQ(end.status, pc::ProgramEnd::kKeysRanOut);
  }
  EXPECT_EQ(rig.parts.log, Log{});
}

TEST(WaitLoopTest, APauseShowsTheScreenAndLastsItsTimeUnlessHelpIsAsked) {
  struct Case {
    const char* what;
    std::deque<std::pair<int, pc::Key>> arriving;
    std::optional<int> wakeEvery;
    Log log;
    std::vector<pc::Key> queued;
  };
  const pc::Key a = pc::Key::Char('a');
  const Case cases[] = {
      {"nothing comes", {}, {}, {"show 0", "sleep to 1000", "show 1000"}, {}},
      {"keys are kept for later and the pause goes on",
       {{300, a}},
       {},
       {"show 0", "sleep to 1000", "show 300", "sleep to 1000", "show 1000"},
       {a}},
      {"the help key ends it at once", {{300, pc::keys::kF1}}, {}, {"show 0", "sleep to 1000"}, {}},
      {"a blink before its end wakes it",
       {},
       400,
       {"show 0", "sleep to 400", "show 400", "sleep to 800", "show 800", "sleep to 1000", "show 1000"},
       {}},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.keyboard.ArmHelp();
    rig.parts.arriving = c.arriving;
    rig.parts.wakeEvery = c.wakeEvery;
    rig.loop.Pause(rig.keyboard, At(1000));
    EXPECT_EQ(rig.parts.log, c.log) << c.what;
    EXPECT_EQ(rig.Queued(), c.queued) << c.what;
  }
}

TEST(WaitLoopTest, WhileTheProgramWorksAChangeShowsOnceAFrameOldAndInputIsTakenOnceAFrame) {
  struct Step {
    int at;
    bool changes;  // the program changes the screen just before
    Log log;       // what this moment does
  };
  const pc::Key a = pc::Key::Char('a');
  const Step steps[] = {
      {0, true, {"tend 0"}},  // the key waiting at 0 is taken
      {5, false, {}},         // the change is not yet a frame old; the key at 5 waits
      {17, false, {"show 17", "tend 17"}},
      {20, true, {}},  // a frame after the last one, counted from the change
      {30, false, {}},
      {37, false, {"show 37", "tend 37"}},
      {40, false, {}},  // nothing changed
  };
  Rig rig;
  rig.parts.arriving = {{0, a}, {5, a}};
  rig.parts.changed = false;
  for (const Step& s : steps) {
    rig.parts.now = At(s.at);
    if (s.changes) rig.parts.changed = true;
    rig.parts.log.clear();
    rig.loop.Idle(rig.keyboard);
    EXPECT_EQ(rig.parts.log, s.log) << "at " << s.at;
    EXPECT_EQ(rig.Queued().size(), s.at == 0 || s.at == 17 ? 1u : 0u) << "at " << s.at;
  }
}

TEST(WaitLoopTest, AProgramThatAsksForKeysWithoutWaitingIsPacedAsWork) {
  Rig rig;
  const pc::Key a = pc::Key::Char('a');
  rig.parts.arriving = {{10, a}};
  for (int at : {0, 5, 10, 17}) {
    rig.parts.now = At(at);
    rig.loop.GatherKeys(rig.keyboard, false);
  }
  // The key is taken when asked for; the change shows once a frame old.
  EXPECT_EQ(rig.parts.log, (Log{"tend 0", "show 17", "tend 17"}));
  EXPECT_EQ(rig.Queued(), std::vector<pc::Key>{a});
}

TEST(WaitLoopTest, ASignalEndsTheRunAtTheWakeUpItCausedOrTheNextMomentOfWork) {
  struct Installed {
    Installed() { front::signals::Install(); }
    ~Installed() { front::signals::Uninstall(); }
  } installed;
  for (bool pausing : {false, true}) {
    Rig rig;
    rig.parts.arriving = {{5000, pc::Key::Char('a')}};
    rig.parts.onSleep = [] { std::raise(SIGHUP); };
    try {
      pausing ? rig.loop.Pause(rig.keyboard, At(1000)) : rig.loop.GatherKeys(rig.keyboard, true);
      ADD_FAILURE() << "the run goes on";
    } catch (const pc::ProgramEnd& end) {
      EXPECT_EQ(end.signal, SIGHUP);
    }
    EXPECT_EQ(rig.parts.log.size(), pausing ? 2u : 3u) << "woken once";  // shown, (settled,) slept
  }
  Rig rig;
  std::raise(SIGTERM);
  EXPECT_THROW(rig.loop.Idle(rig.keyboard), pc::ProgramEnd);
}

}  // namespace
