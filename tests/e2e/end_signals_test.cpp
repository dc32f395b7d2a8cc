// SIGINT, SIGTERM and SIGHUP end a run in order, whichever front end shows
// it: woken from its wait for a key (the terminal in tmux, the window under
// SDL's offscreen driver and on a virtual X server) or noticed between the
// steps of its work (headless, during a long import). It ends within a
// second, leaves no temporary file, writes the dump it was asked for and
// dies of the signal. Started as nohup starts it, a hang-up leaves it running.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <functional>
#include <memory>
#include <thread>

#include "e2e/drawstat_process.h"
#include "e2e/long_import.h"
#include "e2e/tmux_session.h"
#ifdef DRAWSTAT_TEST_X
#include "e2e/window/x_session.h"
#endif
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using e2e::ImportFolder;
using testing_support::TempDir;

// A run of drawstat, a process of the test's own, killed if the test leaves it running.
class ChildRun {
 public:
  explicit ChildRun(pid_t pid) : pid_(pid) {}
  virtual ~ChildRun() {
    if (status_) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }
  // How it ended, as a wait status; nothing while it runs.
  std::optional<int> Ended() {
    int status = 0;
    if (!status_ && ::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return status_;
  }

 private:
  pid_t pid_;
  std::optional<int> status_;
};

// drawstat on the terminal of a tmux pane (which runs nothing else).
class PaneRun : public ChildRun {
 public:
  PaneRun(std::unique_ptr<e2e::TmuxSession> session, pid_t pid) : ChildRun(pid), session_(std::move(session)) {}
  e2e::TmuxSession& session() { return *session_; }

 private:
  std::unique_ptr<e2e::TmuxSession> session_;
};

// The run waits: its import done, no CPU time spent over a while (the
// window's runs, which a build without SDL2 has not).
[[maybe_unused]] bool AwaitWaiting(ChildRun& run, const std::filesystem::path& dir) {
  long last = -1;
  int quiet = 0;
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < until && !run.Ended()) {
    const long ticks = e2e::CpuTicks(run.pid());
    quiet = ticks >= 0 && ticks == last && std::filesystem::exists(dir / "WINUMS.DTA") ? quiet + 1 : 0;
    if (quiet >= 5) return true;
    last = ticks;
    std::this_thread::sleep_for(40ms);
  }
  return false;
}

constexpr const char* kDump = "--dump=screen.txt";

struct Started {
  std::unique_ptr<ChildRun> run;
  std::string skip;  // why the front end cannot be started here
};

struct FrontEndCase {
  const char* name;
  // Starts drawstat in `dir`, asked for a dump, and returns it once it
  // waits for a key (or works, for the headless run).
  std::function<Started(const std::filesystem::path& dir, bool ignoreHangUp)> start;
  bool importing;  // signalled while it rewrites WINUMS.DTA
};

void PrintTo(const FrontEndCase& c, std::ostream* os) { *os << c.name; }

// A window on `environment`'s display, once it waits for a key.
Started StartWindow(const std::filesystem::path& dir, bool ignoreHangUp,
                    std::vector<std::pair<std::string, std::string>> environment) {
#ifndef DRAWSTAT_WINDOW_BUILT
  (void)dir, (void)ignoreHangUp, (void)environment;
  return {nullptr, "drawstat is built without its window (no SDL2)"};
#else
  environment.emplace_back("SDL_AUDIODRIVER", "dummy");
  e2e::ProcessOptions options;
  options.environment = std::move(environment);
  options.ignoreHangUp = ignoreHangUp;
  auto run = std::make_unique<ChildRun>(e2e::StartDrawstat(dir, {"--display=window", kDump}, options));
  EXPECT_TRUE(AwaitWaiting(*run, dir)) << "the window does not wait for a key";
  return {std::move(run), {}};
#endif
}

const FrontEndCase kFrontEnds[] = {
    {"Headless",
     [](const std::filesystem::path& dir, bool ignoreHangUp) {
       e2e::ProcessOptions options;
       options.ignoreHangUp = ignoreHangUp;
       auto run =
           std::make_unique<ChildRun>(e2e::StartDrawstat(dir, {"--display=headless", "--keys=x", kDump}, options));
       e2e::AwaitTemporaryFile(dir, run->pid(), 4 << 20);
       EXPECT_FALSE(e2e::TemporaryFiles(dir).empty()) << "the import ended before the signal";
       return Started{std::move(run), {}};
     },
     true},
    {"Terminal",
     [](const std::filesystem::path& dir, bool ignoreHangUp) {
       if (!e2e::TmuxSession::Available()) return Started{nullptr, "tmux is not installed"};
       e2e::TmuxOptions pane;
       pane.command = "exec sleep 600";
       auto session = std::make_unique<e2e::TmuxSession>(dir, pane);
       e2e::ProcessOptions options;
       options.terminal = session->Tty();
       options.environment = {{"TERM", "tmux-256color"}, {"LC_ALL", "C.UTF-8"}};
       options.ignoreHangUp = ignoreHangUp;
       const pid_t pid = e2e::StartDrawstat(dir, {"--display=terminal", kDump}, options);
       auto run = std::make_unique<PaneRun>(std::move(session), pid);
       EXPECT_TRUE(run->session().WaitForText(23, 30, "ENTER YOUR CHOICE ( 1 THRU 8 )")) << run->session().Capture();
       return Started{std::move(run), {}};
     },
     false},
    {"WindowOffscreen",
     [](const std::filesystem::path& dir, bool ignoreHangUp) {
       return StartWindow(dir, ignoreHangUp, {{"SDL_VIDEODRIVER", "offscreen"}});
     },
     false},
    {"WindowOnX",
     [](const std::filesystem::path& dir, bool ignoreHangUp) {
#ifndef DRAWSTAT_TEST_X
       (void)dir, (void)ignoreHangUp;
       return Started{nullptr, "the tests are built without Xlib"};
#else
       if (std::string missing = e2e::XServer::Missing(); !missing.empty()) return Started{nullptr, missing};
       static e2e::XServer x(1280, 1024);
       if (!x.started()) return Started{nullptr, x.failure()};
       Started started = StartWindow(dir, ignoreHangUp, {{"DISPLAY", x.display()}});
       if (started.run) {
         EXPECT_TRUE(x.FindWindow("Drawstat", std::chrono::seconds(10))) << "no window";
       }
       return started;
#endif
     },
     false},
};

struct SignalCase {
  int sig;
  bool ignoredAtStart;
};
void PrintTo(const SignalCase& s, std::ostream* os) {
  *os << "SIG" << sigabbrev_np(s.sig) << (s.ignoredAtStart ? " ignored at start" : "");
}

class EndSignal : public ::testing::TestWithParam<std::tuple<FrontEndCase, SignalCase>> {};

// The wait status once the run has ended, within `limit`.
std::optional<int> AwaitEnd(ChildRun& run, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (std::optional<int> status = run.Ended()) return status;
    if (std::chrono::steady_clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(5ms);
  }
}

TEST_P(EndSignal, EndsTheRunInOrder) {
  const auto& [frontEnd, signal] = GetParam();
  TempDir ownDir;
  const TempDir& dir = frontEnd.importing ? ImportFolder::Get().dir() : ownDir;
  if (frontEnd.importing) {
    dir.Write("WINUMS.DTA", e2e::kOldWinums);
    std::filesystem::remove(dir.path() / "screen.txt");
  } else {
    dir.Install();
  }
  Started started = frontEnd.start(dir.path(), signal.ignoredAtStart);
  if (!started.run) GTEST_SKIP() << started.skip;
  ChildRun& run = *started.run;
  ASSERT_FALSE(HasFailure());

  int endedBy = signal.sig;
  ::kill(run.pid(), signal.sig);
  if (signal.ignoredAtStart) {
    std::this_thread::sleep_for(300ms);
    // It goes on: it still waits for a key, or (at work) comes to its own end.
    if (const std::optional<int> status = run.Ended()) {
      ASSERT_TRUE(frontEnd.importing);
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 3) << *status;
      EXPECT_TRUE(ImportFolder::Get().Holds(ImportFolder::Get().newFile()));
      return;
    }
    endedBy = SIGTERM;
    ::kill(run.pid(), endedBy);
  }
  const std::optional<int> status = AwaitEnd(run, 1s);
  ASSERT_TRUE(status) << "still running a second after the signal";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == endedBy) << "wait status " << *status;
  EXPECT_EQ(e2e::TemporaryFiles(dir.path()), std::vector<std::string>());
  const std::string dump = dir.Read("screen.txt");
  EXPECT_EQ(dump.rfind("mode ", 0), 0u) << dump;
  if (frontEnd.importing) {
    EXPECT_TRUE(ImportFolder::Get().Holds(e2e::kOldWinums));  // the rewrite was dropped
  } else {
    EXPECT_NE(dump.find("MAIN MENU"), std::string::npos) << dump;
  }
}

std::string CaseName(const ::testing::TestParamInfo<EndSignal::ParamType>& info) {
  const SignalCase& s = std::get<1>(info.param);
  return std::string(std::get<0>(info.param).name) + "_" + sigabbrev_np(s.sig) + (s.ignoredAtStart ? "_Ignored" : "");
}

INSTANTIATE_TEST_SUITE_P(FrontEnds, EndSignal,
                         ::testing::Combine(::testing::ValuesIn(kFrontEnds),
                                            ::testing::Values(SignalCase{SIGINT, false}, SignalCase{SIGTERM, false},
                                                              SignalCase{SIGHUP, false}, SignalCase{SIGHUP, true})),
                         CaseName);

}  // namespace
