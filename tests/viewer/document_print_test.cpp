// Printing from the viewer with a printer that fails: the trap's messages,
// Esc to stop, any other key to go on.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/shared_state.h"
#include "viewer/document_viewer.h"
#include "viewer_rig.h"

using viewer_testing::NumberedLines;
using viewer_testing::ViewerRig;

namespace {

const std::string kTurnOn = "Turn the printer on and press any key to continue.";
const std::string kNoPaper = "Printer is out of paper - add paper and press any key to continue.";

// The screen's text, rows joined, to find a message that wrapped.
std::string ScreenText(ViewerRig& rig) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += rig.Text(row);
  return text;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

int PrintHelp(ViewerRig& rig, const std::string& content, const std::string& keys) {
  rig.dir().Write("Drawstat.hlp", content);
  return rig.Run(keys, drawstat::ShowHelpFile);
}

// A device that takes the first `bytes` and then fails: the process may write
// no file beyond that size (as a full device would refuse), until `Lift`.
class DeviceLimit {
 public:
  explicit DeviceLimit(rlim_t bytes) {
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DeviceLimit() {
    Lift();
    std::signal(SIGXFSZ, old_);
  }
  void Lift() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
  void (*old_)(int) = nullptr;
};

TEST(DocumentPrintTest, AFailedLineThenEscStopsAtOnce) {
  ViewerRig rig;
  rig.dir().Write("Drawstat.hlp", NumberedLines(5));
  int status = 0;
  {
    DeviceLimit limit(16);  // "line 1" and "line 2" with CR LF
    status = rig.Run("p{Enter}{Esc}", drawstat::ShowHelpFile);
  }
  EXPECT_EQ(status, -1);  // no further message waited for a key
  EXPECT_EQ(rig.Printout(), NumberedLines(2));
  EXPECT_EQ(Count(ScreenText(rig), kTurnOn), 1);
  EXPECT_EQ(drawstat::PrinterAbort, drawstat::PrinterReply::kAbort);
}

TEST(DocumentPrintTest, AFailedLineThenAnotherKeyGoesOnWithTheNextLine) {
  ViewerRig rig;
  rig.dir().Write("Drawstat.hlp", NumberedLines(5));
  int status = 0;
  {
    DeviceLimit limit(16);
    rig.Before(3, [&] { limit.Lift(); });  // the printer is back before the key
    status = rig.Run("p{Enter}x", drawstat::ShowHelpFile);
  }
  EXPECT_EQ(status, -1);
  EXPECT_EQ(rig.Printout(),
            "line 1\r\nline 2\r\nline 4\r\nline 5\r\n");  // line 3 is not printed again
  EXPECT_EQ(Count(ScreenText(rig), kTurnOn), 1);
  EXPECT_EQ(drawstat::PrinterAbort, drawstat::PrinterReply::kGoOn);
}

TEST(DocumentPrintTest, APrinterThatCannotBeOpenedIsSwitchedOffUntilItIsBack) {
  {
    ViewerRig rig;
    const std::string path = (rig.dir().path() / "off" / "lpt1").string();
    ViewerRig off(path);
    off.Before(4, [&] { std::filesystem::create_directory(rig.dir().path() / "off"); });
    // The open fails, then line 1; the printer is on before the second key.
    EXPECT_EQ(PrintHelp(off, NumberedLines(3), "p{Enter}xy"), -1);
    EXPECT_EQ(Count(ScreenText(off), kTurnOn), 2);
    EXPECT_EQ(rig.dir().Read("off/lpt1"), "line 2\r\nline 3\r\n");
  }
  ViewerRig never("/nonexistent-folder/lpt1");
  EXPECT_EQ(PrintHelp(never, NumberedLines(3), "p{Enter}{Esc}"), -1);  // Esc at the first message
  EXPECT_EQ(Count(ScreenText(never), kTurnOn), 1);
}

TEST(DocumentPrintTest, AFullDeviceIsOutOfPaperOncePerLine) {
  ViewerRig rig("/dev/full");
  EXPECT_EQ(PrintHelp(rig, NumberedLines(3), "p{Enter}ab"), 3);  // a third message waits
  EXPECT_EQ(Count(ScreenText(rig), kNoPaper), 3);                // one under the other, one for each line
  const std::string screen = ScreenText(rig);
  const size_t at = screen.find(kNoPaper);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(rig.Attr(int(at / 80) + 1, int(at % 80) + 1), 0x07);  // light grey on black
}

// Without --printer the job goes to `lp`: here a stand-in on PATH.
class SpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", bin_.path().c_str(), 1);
    ::setenv("DRAWSTAT_TEST_JOB", (bin_.path() / "job").c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", saved_.c_str(), 1);
    ::unsetenv("DRAWSTAT_TEST_JOB");
  }
  void Spooler(const std::string& body) {
    bin_.Write("lp", "#!/bin/sh\n" + body + "\n");
    ::chmod((bin_.path() / "lp").c_str(), 0755);
  }
  testing_support::TempDir bin_;
  std::string saved_;
};

TEST_F(SpoolerTest, TheJobGoesToTheSpoolerWhole) {
  Spooler("exec /bin/cat > \"$DRAWSTAT_TEST_JOB\"");
  ViewerRig rig(ViewerRig::kSpooler);
  EXPECT_EQ(PrintHelp(rig, NumberedLines(40), "p{Enter}"), -1);
  EXPECT_EQ(bin_.Read("job"), NumberedLines(40));
  EXPECT_EQ(Count(ScreenText(rig), kTurnOn), 0);
}

TEST_F(SpoolerTest, NoSpoolerOrARefusedJobIsAPrinterThatIsOff) {
  const struct {
    const char* what;
    const char* spooler;  // nullptr: no lp at all
  } cases[] = {
      {"no lp", nullptr},
      {"lp refuses the job", "/bin/cat > /dev/null; exit 1"},
      {"lp ends before reading", "exit 1"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(bin_.path() / "lp");
    if (c.spooler) Spooler(c.spooler);
    ViewerRig rig(ViewerRig::kSpooler);
    // Each message takes a key; Esc stops at the first.
    EXPECT_EQ(PrintHelp(rig, NumberedLines(3), "p{Enter}{Esc}"), -1) << c.what;
    EXPECT_EQ(Count(ScreenText(rig), kTurnOn), 1) << c.what;
  }
}

}  // namespace
