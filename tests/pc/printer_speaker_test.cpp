#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "pc/errors.h"
#include "pc/printer.h"
#include "pc/speaker.h"
#include "support/headless_pc.h"

namespace {

TEST(Printer, LinesWrapAt80AndEndInCrLf) {
  testing_support::TempDir dir;
  pc::Printer printer((dir.path() / "lpt1.out").string());
  ASSERT_EQ(printer.Open(), 0);
  EXPECT_EQ(printer.PrintLine(std::string(85, 'a')), 0);
  EXPECT_EQ(printer.PrintLine(""), 0);
  EXPECT_EQ(printer.Close(), 0);
  EXPECT_EQ(dir.Read("lpt1.out"), std::string(80, 'a') + "\r\naaaaa\r\n\r\n");
}

TEST(Printer, FaultsAreReportedAsThePrinterKinds) {
  pc::Printer off("/nonexistent-dir/lpt1");
  EXPECT_EQ(off.Open(), pc::kDeviceFault);
  // On Linux this device can be opened but refuses each write for lack of space, so the fault only
  // shows when a line is printed.
  pc::Printer full("/dev/full");
  ASSERT_EQ(full.Open(), 0);
  EXPECT_EQ(full.PrintLine("x"), pc::kOutOfPaper);
}

TEST(Printer, APipeNobodyReadsIsAPrinterThatIsOffNotAHang) {
  testing_support::TempDir dir;
  const std::string fifo = (dir.path() / "lpt1").string();
  // Opening a FIFO for writing normally blocks until someone reads it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  pc::Printer printer(fifo);
  EXPECT_EQ(printer.Open(), pc::kDeviceFault);
  EXPECT_EQ(printer.PrintLine("x"), pc::kDeviceFault);  // each line tries the device again
  EXPECT_FALSE(printer.open());
}

// A device that takes nothing for a while (a FIFO whose reader reads
// nothing) is a printer that is not ready; what ends the run ends the wait
// at once.
class PrinterThatTakesNothing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    reader_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader_, 0);
    ASSERT_EQ(::pipe2(wake_, O_CLOEXEC | O_NONBLOCK), 0);
  }
  void TearDown() override {
    for (int fd : {reader_, wake_[0], wake_[1]}) ::close(fd);
  }
  // Enough lines to fill the pipe, and then some.
  int16_t PrintMany(pc::Printer& printer) {
    for (int i = 0; i < 10000; ++i)
      if (int16_t fault = printer.PrintLine(std::string(79, 'x'))) return fault;
    return 0;
  }
  testing_support::TempDir dir_;
  std::string fifo_ = (dir_.path() / "lpt1").string();
  int reader_ = -1;
  int wake_[2] = {-1, -1};
};

TEST_F(PrinterThatTakesNothing, IsAPrinterThatIsNotReadyAfterItsPatience) {
  pc::Printer printer(fifo_, {}, std::chrono::milliseconds(100));
  ASSERT_EQ(printer.Open(), 0);
  EXPECT_EQ(PrintMany(printer), pc::kDeviceFault);
}

TEST_F(PrinterThatTakesNothing, IsLeftAtOnceWhenTheRunMustEnd) {
  struct Ended {};
  int woken = 0;
  pc::Printer printer(fifo_,
                      {wake_[0],
                       [&] {
                         ++woken;
                         throw Ended{};
                       }},
                      std::chrono::hours(1));
  ASSERT_EQ(printer.Open(), 0);
  const char byte = 1;
  ASSERT_EQ(::write(wake_[1], &byte, 1), 1);  // a signal came
  EXPECT_THROW(PrintMany(printer), Ended);
  EXPECT_EQ(woken, 1);
}

TEST(Printer, AJobOfNoLinesNeedsNoSpooler) {
  pc::Printer spooler;  // no spooler is started for it
  EXPECT_EQ(spooler.Open(), 0);
  EXPECT_EQ(spooler.Close(), 0);
}

TEST(Music, EndTuneIsThreeThirtySecondNotes) {
  std::vector<pc::Tone> tones = pc::ParseMusic("L32ege");
  std::vector<double> notes;
  double total = 0;
  for (const pc::Tone& t : tones) {
    // Silent tones count towards the total but not as notes, so the gaps belong to the note
    // lengths: 3 x 0.0625 s.
    total += t.seconds;
    if (t.hertz > 0) notes.push_back(t.hertz);
  }
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_NEAR(notes[0], 329.63, 0.01);
  EXPECT_NEAR(notes[1], 392.00, 0.01);
  EXPECT_NEAR(notes[2], 329.63, 0.01);
  EXPECT_NEAR(total, 3 * 2.0 / 32, 1e-9);  // a whole note lasts 2 s at tempo 120
}

TEST(Music, OctavesTempoAndSharps) {
  // At tempo 60 a quarter note lasts 1 s. The > lifts the second note an octave, from 220 to 440
  // Hz, and the sharp raises it to 466.16.
  std::vector<pc::Tone> tones = pc::ParseMusic("MLT60O3A>A#");
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_NEAR(tones[0].hertz, 220.0, 0.01);
  EXPECT_NEAR(tones[0].seconds, 1.0, 1e-9);
  EXPECT_NEAR(tones[1].hertz, 466.16, 0.01);
}

}  // namespace
