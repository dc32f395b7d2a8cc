// The PC lets time pass through its front end: keys typed meanwhile stay
// queued, the help key ends the wait at once, a fixed clock does not wait.

#include <gtest/gtest.h>

#include "pc/errors.h"
#include "pc/pc.h"
#include "support/key_print.h"

namespace {

using pc::Key;
using namespace std::chrono_literals;

// A front end whose user types `typed` during a pause.
class TypingHost : public pc::NullHost {
 public:
  explicit TypingHost(std::vector<Key> typed) : typed_(std::move(typed)) {}
  void Pause(pc::Keyboard& keyboard, std::chrono::steady_clock::time_point) override {
    ++pauses;
    for (const Key& key : typed_) {
      keyboard.Push(key);
      if (keyboard.helpFired()) return;
    }
  }
  int pauses = 0;

 private:
  std::vector<Key> typed_;
};

struct WaitCase {
  const char* what;
  std::optional<double> fixedClock;
  std::vector<Key> typed;
  int pauses;
  bool help;                // the help key took effect
  std::vector<Key> queued;  // for the program's next reads
};

TEST(TimedWait, KeepsTheKeysTypedAndStopsAtTheHelpKey) {
  const Key a = Key::Char('a'), b = Key::Char('b');
  const WaitCase cases[] = {
      {"keys typed meanwhile", std::nullopt, {a, b}, 1, false, {a, b}},
      {"the help key", std::nullopt, {a, pc::keys::kF1, b}, 1, true, {a}},
      {"a fixed clock", 3600.0, {a}, 0, false, {}},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.what);
    TypingHost host(c.typed);
    pc::PcOptions options;
    options.clock = c.fixedClock;
    pc::Pc machine(host, options);
    machine.keyboard().ArmHelp();
    bool help = false;
    try {
      machine.WaitUntil(pc::Clock::Now() + 2s);
    } catch (const pc::HelpKeyPressed&) {
      help = true;
    }
    EXPECT_EQ(host.pauses, c.pauses);
    EXPECT_EQ(help, c.help);
    std::vector<Key> queued;
    while (machine.keyboard().queued()) queued.push_back(*machine.keyboard().Read());
    EXPECT_EQ(queued, c.queued);
  }
}

}  // namespace
