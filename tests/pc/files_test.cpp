#include "pc/files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pc/errors.h"
#include "pc/pc.h"
#include "support/headless_pc.h"

namespace {

using testing_support::TempDir;

int16_t KindOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const pc::Failure& failure) {
    return failure.kind();
  }
  return 0;
}

class FilesTest : public ::testing::Test {
 protected:
  pc::PcOptions Options() {
    pc::PcOptions o;
    o.directory = dir_.path();
    return o;
  }
  TempDir dir_;
  pc::NullHost host_;
  pc::Pc pc_{host_, Options()};
  pc::Files& files_ = pc_.files();
};

TEST_F(FilesTest, NamesMatchRegardlessOfCase) {
  dir_.Write("WINNGNOS.TXT", "x");
  pc::InputFile in = files_.OpenInput("Winngnos.txt");
  EXPECT_EQ(in.Get(), 'x');
}

TEST_F(FilesTest, MissingFileIsFileNotFound) {
  EXPECT_EQ(KindOf([&] { files_.OpenInput("NONE.TXT"); }), pc::kFileNotFound);
}

TEST_F(FilesTest, NamesThatLeaveTheFolderAreRefused) {
  for (const char* name : {"../x", "a/b", "..", ""}) {
    EXPECT_EQ(KindOf([&] { files_.OpenInput(name); }), pc::kBadFileNameOrNumber) << name;
    EXPECT_EQ(KindOf([&] { files_.Rewrite(name); }), pc::kBadFileNameOrNumber) << name;
  }
}

TEST_F(FilesTest, LinesEndInCrLfLfOrCrAndCtrlZEndsTheFile) {
  dir_.Write("L.TXT", "one\r\ntwo\nthree\rfour\x1a" "five");
  pc::InputFile in = files_.OpenInput("L.TXT");
  std::vector<std::string> lines;
  while (!in.AtEnd()) lines.push_back(in.ReadLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(KindOf([&] { in.ReadLine(); }), pc::kInputPastEnd);
}

// Bytes kept in memory read as the same file would: line ends, Ctrl-Z and
// the read past the end, naming the file; and they count as no open file.
TEST_F(FilesTest, BytesInMemoryReadLikeAFile) {
  const std::string bytes = "one\r\ntwo\nthree\rfour\x1a" "five";
  pc::InputFile in = pc::InputFile::OverBytes(bytes, "WINUMS.DTA");
  EXPECT_EQ(files_.openCount(), 0);
  pc::InputFile moved(std::move(in));
  EXPECT_TRUE(in.AtEnd());
  std::vector<std::string> lines;
  while (!moved.AtEnd()) lines.push_back(moved.ReadLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four"}));
  try {
    moved.Get();
    ADD_FAILURE() << "read past the end";
  } catch (const pc::Failure& failure) {
    EXPECT_EQ(failure.kind(), pc::kInputPastEnd);
    EXPECT_NE(std::string(failure.what()).find("WINUMS.DTA"), std::string::npos);
  }
  EXPECT_TRUE(pc::InputFile::OverBytes("", "EMPTY").AtEnd());
}

TEST_F(FilesTest, RewriteReplacesOnlyOnCommitAndKeepsTheExistingName) {
  dir_.Write("Winums.dta", "old");
  {
    pc::OutputFile out = files_.Rewrite("WINUMS.DTA");
    out.WriteLine("new");
    EXPECT_EQ(dir_.Read("Winums.dta"), "old");
  }  // dropped without commit
  EXPECT_EQ(dir_.Read("Winums.dta"), "old");
  pc::OutputFile out = files_.Rewrite("WINUMS.DTA");
  out.WriteLine("new");
  out.Commit();
  EXPECT_EQ(dir_.Read("Winums.dta"), "new\r\n");
  EXPECT_FALSE(dir_.Exists("WINUMS.DTA"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.path())) ++entries;
  EXPECT_EQ(entries, 1);  // no temporary file left behind
}

TEST_F(FilesTest, RewriteKeepsEveryByteAcrossItsOutputBlocks) {
  // Text filled in place, then text written, in pieces of every size the
  // room allows, and one piece larger than an output block (1 MiB): several
  // MiB of each, so that both cross block boundaries.
  std::string expected;
  pc::OutputFile out = files_.Rewrite("BIG.DTA");
  for (size_t i = 0; i < 3000; ++i) {
    const std::string piece(i * 7 % pc::OutputFile::kRoom + 1, char('a' + i % 26));
    if (i < 1500) {
      char* room = out.Room();
      std::copy(piece.begin(), piece.end(), room);
      out.Advance(piece.size());
    } else {
      out.Write(piece);
    }
    expected += piece;
    if (i == 2000) {
      const std::string large(size_t(2.5 * (1 << 20)), 'L');
      out.Write(large);
      expected += large;
    }
  }
  out.Commit();
  EXPECT_TRUE(dir_.Read("BIG.DTA") == expected);
}

TEST_F(FilesTest, CloseAllClosesReadersAndDiscardsRewrites) {
  dir_.Write("A.TXT", "abc");
  dir_.Write("B.DTA", "old");
  pc::InputFile in = files_.OpenInput("A.TXT");
  pc::OutputFile out = files_.Rewrite("B.DTA");
  out.Write("new");
  EXPECT_EQ(files_.openCount(), 2);
  files_.CloseAll();
  EXPECT_EQ(files_.openCount(), 0);
  EXPECT_FALSE(in.open());
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(dir_.Read("B.DTA"), "old");
}

}  // namespace
