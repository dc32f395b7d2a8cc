/*
 * Checks the handle-based file calls, which report refusals as DOS error codes in their return
 * value and hand back handles, positions and byte counts through reference arguments. The tests
 * work on real files in a temporary folder that the machine takes as its directory. An error of
 * the disk itself travels apart from the return value and has to be fetched with a separate call.
 */
#include "pc/handle_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "pc/pc.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

class HandleFilesTest : public ::testing::Test {
 protected:
  pc::PcOptions Options() {
    pc::PcOptions o;
    o.directory = dir_.path();
    return o;
  }
  std::string ReadAll(int handle) {
    std::string out;
    uint8_t buffer[7];
    // Starts at 1 only to enter the loop; a read of no bytes marks the end. The small buffer makes
    // 16 bytes arrive as 7, 7, 2 and 0.
    for (size_t got = 1; got > 0;) {
      EXPECT_EQ(files_.Read(handle, buffer, sizeof buffer, got), 0);
      out.append(reinterpret_cast<char*>(buffer), got);
    }
    return out;
  }
  TempDir dir_;
  pc::NullHost host_;
  pc::Pc pc_{host_, Options()};
  pc::HandleFiles& files_ = pc_.handleFiles();
};

TEST_F(HandleFilesTest, OpensByBareNameInAnyCaseAndReadsToTheEnd) {
  dir_.Write("LOGO.BMP", "0123456789abcdef");
  int h = -1;
  ASSERT_EQ(files_.Open("logo.bmp", 0, h), 0);
  EXPECT_GE(h, pc::HandleFiles::kFirstHandle);
  EXPECT_EQ(ReadAll(h), "0123456789abcdef");
  int64_t at = 0;
  ASSERT_EQ(files_.Seek(h, 0, 10, at), 0);
  EXPECT_EQ(at, 10);
  EXPECT_EQ(ReadAll(h), "abcdef");
  // Origin 2 counts from the end, so offset 0 gives the file's length, 16; origin 0 above counts
  // from the start.
  ASSERT_EQ(files_.Seek(h, 2, 0, at), 0);
  EXPECT_EQ(at, 16);
  EXPECT_EQ(files_.Close(h), 0);
  EXPECT_EQ(files_.Close(h), pc::dos::kInvalidHandle);
  EXPECT_EQ(files_.openCount(), 0);
}

TEST_F(HandleFilesTest, RefusalsComeAsDosErrorCodes) {
  dir_.Write("W.TXT", "x");
  std::filesystem::create_directory(dir_.path() / "SUB");
  ::mkfifo((dir_.path() / "PIPE").c_str(), 0600);
  int h = 0;
  EXPECT_EQ(files_.Open("NONE.BMP", 0, h), pc::dos::kFileNotFound);
  EXPECT_EQ(h, -1);
  EXPECT_EQ(files_.Open("../W.TXT", 0, h), pc::dos::kPathNotFound);
  EXPECT_EQ(files_.Open("W.TXT", 3, h), pc::dos::kInvalidAccessCode);
  EXPECT_EQ(files_.Open("SUB", 0, h), pc::dos::kAccessDenied);
  EXPECT_EQ(files_.Open("PIPE", 0, h), pc::dos::kAccessDenied);  // and does not hang
  ASSERT_EQ(files_.Open("W.TXT", 1, h), 0);
  uint8_t b = 0;
  // Preset to a wrong value, so the 0 expected below must have been written by the refused read.
  size_t got = 9;
  EXPECT_EQ(files_.Read(h, &b, 1, got), pc::dos::kAccessDenied);  // opened for writing only
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(files_.Read(99, &b, 1, got), pc::dos::kInvalidHandle);
  // Only W.TXT holds a handle: the refused opens must not use one up.
  EXPECT_EQ(files_.openCount(), 1);
}

TEST_F(HandleFilesTest, CreateEmptiesTheFile) {
  dir_.Write("OUT.DTA", "old");
  int h = -1;
  ASSERT_EQ(files_.Create("out.dta", h), 0);
  EXPECT_EQ(ReadAll(h), "");
  files_.Close(h);
  EXPECT_EQ(dir_.Read("OUT.DTA"), "");
}

TEST_F(HandleFilesTest, HandlesRunOutAtTheLimit) {
  dir_.Write("F", "");
  int h = -1, opened = 0;
  while (files_.Open("F", 0, h) == 0) ++opened;
  EXPECT_EQ(opened, pc::HandleFiles::kHandleLimit - pc::HandleFiles::kFirstHandle);
  EXPECT_EQ(files_.Open("F", 0, h), pc::dos::kTooManyOpenFiles);
}

// The disk's bad spot: the read delivers the bytes before it and the data
// error is there to be taken, once.
TEST_F(HandleFilesTest, ABadSpotIsACriticalDataError) {
  dir_.Write("B.BMP", "0123456789");
  files_.SetBadSpot("B.BMP", 6);
  int h = -1;
  ASSERT_EQ(files_.Open("B.BMP", 0, h), 0);
  uint8_t buffer[10];
  size_t got = 0;
  EXPECT_EQ(files_.Read(h, buffer, 4, got), 0);
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(files_.TakeCriticalError(), std::nullopt);
  // The read starts at offset 4 and gets bytes 4 and 5 before the spot at 6. It still returns 0,
  // so only the short count and the critical error tell of the fault.
  EXPECT_EQ(files_.Read(h, buffer, 4, got), 0);
  EXPECT_EQ(got, 2u);
  EXPECT_EQ(files_.TakeCriticalError(), pc::dos::kDataError);
  EXPECT_EQ(files_.TakeCriticalError(), std::nullopt);
}

}  // namespace
