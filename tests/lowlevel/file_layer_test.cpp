/*
 * Runs the slot-based file calls on real files in a temporary folder, seen through an emulated PC.
 * A test writes its input, opens it to get a slot number, then reads or seeks through that slot
 * and asks FileError how the last step went. The slots are program state outside the fixture, so
 * that state is reset before a test and the slots are closed after it. Several tests repeat their
 * steps with different buffer sizes, because buffering must not change what a caller sees.
 */
#include "lowlevel/file_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/program_start.h"
#include "support/headless_pc.h"

namespace {

using namespace drawstat;
using testing_support::HeadlessPc;
using testing_support::TempDir;

class FileLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override {
    // Most slots are free by now, so closing a free one must be allowed. The fixture's members
    // still exist during TearDown, so the machine is there for the closes.
    for (int16_t s = 0; s < kFileSlots; ++s) FileClose(s);
  }
  // Opens `name` and expects it to work; returns the slot.
  int16_t Open(const char* name, const char* mode, int buffer = 0) {
    int16_t slot = -1, error = -1;
    FileOpen(name, mode, int16_t(buffer), slot, error);
    EXPECT_EQ(error, 0) << name << " " << mode;
    return slot;
  }
  std::vector<std::string> Lines(int16_t slot, int16_t n = 255) {
    std::vector<std::string> lines;
    for (int i = 0; i < 20; ++i) {
      std::string line = FileReadText(slot, n);
      EXPECT_EQ(FileError(slot), 0);
      // An empty string means an empty line as well as the end of the file. The files used here
      // hold four lines, so the "" at index 2 is kept and the one after the fourth line ends the
      // loop; the cap of 20 stops a read that never runs dry.
      if (line.empty() && lines.size() >= 4) break;
      lines.push_back(line);
    }
    return lines;
  }
  TempDir dir_;
  // Must stay below dir_: members are built in order and this one needs the folder's path.
  HeadlessPc machine_{dir_.path()};
};

TEST_F(FileLayerTest, ModeLettersInEitherCase) {
  dir_.Write("DATA.BIN", "abcdef");
  const struct {
    const char* mode;
    int16_t error;     // of the open
    const char* read;  // what a read of 4 bytes gives
    int16_t readError;
  } cases[] = {
      {"R", 0, "abcd", 0},
      {"r", 0, "abcd", 0},
      {"RA", 0, "", 0},  // reading from the end
      {"ra", 0, "", 0},
      {"W", 0, "", pc::dos::kAccessDenied},
      {"RW", 0, "abcd", 0},
      {"", pc::dos::kInvalidAccessCode, "", kFileSlotNotOpen},
      {"A", pc::dos::kInvalidAccessCode, "", kFileSlotNotOpen},
  };
  for (const auto& c : cases) {
    int16_t slot = -1, error = -1;
    FileOpen("data.bin", c.mode, 0, slot, error);
    EXPECT_EQ(error, c.error) << c.mode;
    // A refused open gives a negative slot, and the calls below use it on purpose: the read gives
    // nothing and FileError reports the slot as not open, not the reason the open failed.
    EXPECT_EQ(slot >= 0, c.error == 0) << c.mode;
    EXPECT_EQ(FileReadText(slot, 4), c.read) << c.mode;
    EXPECT_EQ(FileError(slot), c.readError) << c.mode;
    FileClose(slot);
  }
  EXPECT_EQ(machine_.pc().handleFiles().openCount(), 0);
}

TEST_F(FileLayerTest, OpenRefusals) {
  int16_t slot = 0, error = 0;
  // X.BIN does not exist either, yet the negative buffer size is the error reported.
  FileOpen("X.BIN", "R", -1, slot, error);
  EXPECT_EQ(error, kFileTextWithoutBuffer);
  EXPECT_EQ(slot, -1);
  FileOpen("NONE.BIN", "R", 0, slot, error);
  EXPECT_EQ(error, pc::dos::kFileNotFound);
  FileOpen(std::string(80, 'A'), "R", 0, slot, error);
  EXPECT_EQ(error, pc::dos::kPathNotFound);
  FileOpen("../X.BIN", "R", 0, slot, error);
  EXPECT_EQ(error, pc::dos::kPathNotFound);
}

TEST_F(FileLayerTest, CreateMakesAnEmptyFile) {
  dir_.Write("NEW.DTA", "old");
  const int16_t slot = Open("NEW.DTA", "C");
  FileClose(slot);
  EXPECT_EQ(dir_.Read("NEW.DTA"), "");
  const int16_t again = Open("NEW.DTA", "RC", 16);  // read as well: nothing there
  EXPECT_EQ(FileReadText(again, 10), "");
  EXPECT_EQ(FileError(again), 0);
}

// Buffered reads give the same bytes as unbuffered ones, across refills,
// in text and in blocks alike; a short read at the end is no error.
TEST_F(FileLayerTest, BufferedAndUnbufferedReadsAgree) {
  std::string content;
  for (int i = 0; i < 23; ++i) content += char('a' + i);
  dir_.Write("ABC.BIN", content);
  for (int buffer : {0, 1, 5, 16, 512}) {
    const int16_t slot = Open("ABC.BIN", "R", buffer);
    std::string got = FileReadText(slot, 3);
    std::vector<uint8_t> block(7);
    // The read fills the block while the arguments are evaluated, before append copies from it.
    // With 3 and 7 bytes taken, the loop gets the other 13 as 4, 4, 4 and 1.
    got.append(block.begin(), block.begin() + ptrdiff_t(FileReadBlock(slot, block)));
    while (true) {
      const std::string more = FileReadText(slot, 4);
      EXPECT_EQ(FileError(slot), 0);
      if (more.empty()) break;
      got += more;
    }
    EXPECT_EQ(got, content) << buffer;
    FileClose(slot);
  }
}

// Text mode: a line ends at CR LF; a CR before anything else is an ordinary
// byte, also when the buffer ends right after it.
TEST_F(FileLayerTest, TextLinesEndAtCrLfWhereverTheBufferEnds) {
  dir_.Write("T.TXT", "one\r\ntwo\rx\r\n\r\nlast\r");
  const std::vector<std::string> expected{"one", "two\rx", "", "last\r"};
  // With size 4 the first fill is "one" and its CR, so the LF that decides about the CR only comes
  // with the next fill.
  for (int buffer : {0, 1, 2, 3, 4, 5}) {  // 0: the default text buffer
    const int16_t slot = Open("T.TXT", "RT", buffer);
    EXPECT_EQ(Lines(slot), expected) << buffer;
    FileClose(slot);
  }
  dir_.Write("L.TXT", "abcd\r\nef");
  const int16_t slot = Open("L.TXT", "RT", 2);
  // The limit of 2 cuts "abcd" in two without using up its CR LF, so the next read finds an empty
  // line before "ef".
  EXPECT_EQ(Lines(slot, 2), (std::vector<std::string>{"ab", "cd", "", "ef"}));
}

TEST_F(FileLayerTest, TextWithoutABufferIsError1) {
  dir_.Write("T.TXT", "line\r\n");
  const int16_t slot = Open("T.TXT", "RWT");  // written to: no read buffer
  EXPECT_EQ(FileReadText(slot, 10), "");
  EXPECT_EQ(FileError(slot), kFileTextWithoutBuffer);
}

TEST_F(FileLayerTest, PositionsCountFromOneAndTheSizeLeavesThePosition) {
  dir_.Write("P.BIN", "0123456789");
  for (int buffer : {0, 4}) {
    const int16_t slot = Open("P.BIN", "R", buffer);
    EXPECT_EQ(FileReadText(slot, 3), "012");
    EXPECT_EQ(FileSize(slot), 10);
    // With a buffer of 4, one byte is left over from the first read, so this one spans a refill;
    // asking for the size in between must not disturb either part.
    EXPECT_EQ(FileReadText(slot, 3), "345");
    FileSeek(slot, 1);
    EXPECT_EQ(FileReadText(slot, 2), "01");
    FileSeek(slot, 10);
    EXPECT_EQ(FileReadText(slot, 5), "9");
    FileSeek(slot, 11);
    EXPECT_EQ(FileReadText(slot, 5), "");
    EXPECT_EQ(FileError(slot), 0);
    FileClose(slot);
  }
}

TEST_F(FileLayerTest, SeekForgetsAHeldBackCr) {
  dir_.Write("C.TXT", "ab\r\ncd");
  const int16_t slot = Open("C.TXT", "RT", 3);  // the buffer ends right after the CR
  EXPECT_EQ(FileReadText(slot, 2), "ab");
  // Position 5 is the "c", after a, b, CR and LF. A CR still held from before the seek would show
  // up in front of "cd".
  FileSeek(slot, 5);
  EXPECT_EQ(FileReadText(slot, 9), "cd");
}

TEST_F(FileLayerTest, FiftySlotsThenError4WithTheHandleClosedAgain) {
  dir_.Write("F.BIN", "x");
  std::vector<int16_t> opened;
  for (int i = 0; i < kFileSlots; ++i) opened.push_back(Open("F.BIN", "R"));
  EXPECT_EQ(opened.front(), 0);
  EXPECT_EQ(opened.back(), 49);
  int16_t slot = 0, error = 0;
  FileOpen("F.BIN", "R", 0, slot, error);
  EXPECT_EQ(error, kFileNoFreeSlot);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(machine_.pc().handleFiles().openCount(), kFileSlots);
  FileClose(17);
  EXPECT_EQ(Open("F.BIN", "R"), 17);  // the first free slot
}

TEST_F(FileLayerTest, SlotsThatAreNotOpenAnswer6) {
  dir_.Write("F.BIN", "x");
  const int16_t closed = Open("F.BIN", "R");
  FileClose(closed);
  for (int16_t slot : {int16_t(-1), closed, int16_t(kFileSlots), int16_t(32767)}) {
    EXPECT_EQ(FileReadText(slot, 1), "") << slot;
    std::vector<uint8_t> block(4);
    EXPECT_EQ(FileReadBlock(slot, block), 0u) << slot;
    EXPECT_EQ(FileSize(slot), 0) << slot;
    FileSeek(slot, 1);
    EXPECT_EQ(FileError(slot), kFileSlotNotOpen) << slot;
    FileClose(slot);
  }
}

TEST_F(FileLayerTest, ACriticalErrorDuringAReadIs19PlusItsNumber) {
  dir_.Write("BAD.BIN", std::string(100, 'z'));
  machine_.pc().handleFiles().SetBadSpot("BAD.BIN", 80);
  for (int buffer : {0, 32}) {
    const int16_t slot = Open("BAD.BIN", "R", buffer);
    EXPECT_EQ(FileReadText(slot, 50).size(), 50u);
    EXPECT_EQ(FileError(slot), 0);
    // Bytes 50 to 79 lie before the bad spot, so the read comes back short. How many of them
    // arrive is left open, as it may depend on the buffer.
    const std::string rest = FileReadText(slot, 50);
    EXPECT_EQ(FileError(slot), kFileCriticalBase + pc::dos::kDataError) << buffer;
    EXPECT_LT(rest.size(), 50u);
    FileClose(slot);
  }
}

}  // namespace
