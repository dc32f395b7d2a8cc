// The signal module in this process: an end signal is noted, wakes the
// descriptor a front end polls and ends the run at the next Notice; the
// handler found before is still called, a signal ignored at start stays
// ignored, and Uninstall gives every action back.

#include "front/common/signals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

#include "pc/errors.h"

namespace {

int earlierCalls = 0;
void Earlier(int) { ++earlierCalls; }

struct sigaction ActionOf(int sig) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  return now;
}

TEST(Signals, AnEndSignalIsNotedChainedAndTheActionsOfBeforeComeBack) {
  struct sigaction earlier {};
  earlier.sa_handler = Earlier;
  sigemptyset(&earlier.sa_mask);
  struct sigaction savedTerm {
  }, savedHup{};
  sigaction(SIGTERM, &earlier, &savedTerm);
  struct sigaction ignore = earlier;
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &savedHup);

  const auto fileSizeAction = ActionOf(SIGXFSZ).sa_handler;

  front::signals::Install();
  EXPECT_EQ(ActionOf(SIGXFSZ).sa_handler, SIG_IGN);
  std::raise(SIGHUP);  // ignored at start: nothing happens
  EXPECT_NO_THROW(front::signals::Notice());
  std::raise(SIGTERM);
  EXPECT_EQ(earlierCalls, 1);
  pollfd wake{front::signals::WakeFd(), POLLIN, 0};
  EXPECT_EQ(poll(&wake, 1, 0), 1);
  try {
    front::signals::Notice();
    ADD_FAILURE() << "the run goes on";
  } catch (const pc::ProgramEnd& end) {
    EXPECT_EQ(end.status, 128 + SIGTERM);
    EXPECT_EQ(end.signal, SIGTERM);
  }
  EXPECT_NO_THROW(front::signals::Notice());  // taken once
  EXPECT_EQ(poll(&wake, 1, 0), 0);
  front::signals::Uninstall();

  EXPECT_EQ(ActionOf(SIGTERM).sa_handler, &Earlier);
  EXPECT_EQ(ActionOf(SIGHUP).sa_handler, SIG_IGN);
  EXPECT_EQ(ActionOf(SIGXFSZ).sa_handler, fileSizeAction);
  sigaction(SIGTERM, &savedTerm, nullptr);
  sigaction(SIGHUP, &savedHup, nullptr);
}

}  // namespace
