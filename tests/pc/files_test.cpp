#include "pc/files.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>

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
  dir_.Write("L.TXT",
             "one\r\ntwo\nthree\rfour\x1a"
             "five");
  pc::InputFile in = files_.OpenInput("L.TXT");
  std::vector<std::string> lines;
  while (!in.AtEnd()) lines.push_back(in.ReadLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(KindOf([&] { in.ReadLine(); }), pc::kInputPastEnd);
}

// Bytes kept in memory read as the same file would: line ends, Ctrl-Z and
// the read past the end, naming the file; and they count as no open file.
TEST_F(FilesTest, BytesInMemoryReadLikeAFile) {
  const std::string bytes =
      "one\r\ntwo\nthree\rfour\x1a"
      "five";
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

// A file in the current folder that is no regular file is refused at once,
// as a missing one is: a FIFO would hold the start up for ever, a device
// (through a link) feed it for ever, a folder has no text.
TEST_F(FilesTest, OnlyRegularFilesAreOpened) {
  ASSERT_EQ(::mkfifo((dir_.path() / "FIFO.TXT").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir_.path() / "ZERO.TXT");
  std::filesystem::create_symlink("/dev/null", dir_.path() / "NULL.TXT");
  std::filesystem::create_directory(dir_.path() / "DIR.TXT");
  dir_.Write("REAL.TXT", "x");
  std::filesystem::create_symlink("REAL.TXT", dir_.path() / "LINK.TXT");
  for (const char* name : {"FIFO.TXT", "ZERO.TXT", "NULL.TXT", "DIR.TXT"}) {
    EXPECT_EQ(KindOf([&] { files_.OpenInput(name); }), pc::kFileNotFound) << name;
  }
  EXPECT_EQ(files_.OpenInput("LINK.TXT").Get(), 'x');  // a link to a regular file is one
  EXPECT_EQ(files_.openCount(), 0);
}

// Only a regular file is swapped for the new one: a folder of the name
// stays, and the rewrite fails; a link is replaced, not what it points to.
TEST_F(FilesTest, RewriteOverAFolderOrALinkActsAsARename) {
  std::filesystem::create_directory(dir_.path() / "BALL_SET.DTA");
  pc::OutputFile out = files_.Rewrite("BALL_SET.DTA");
  out.Write("new");
  EXPECT_EQ(KindOf([&] { out.Commit(); }), pc::kPathFileAccessError);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "BALL_SET.DTA"));

  dir_.Write("REAL.DTA", "old");
  std::filesystem::create_symlink("REAL.DTA", dir_.path() / "WINUMS.DTA");
  pc::OutputFile link = files_.Rewrite("WINUMS.DTA");
  link.Write("new");
  link.Commit();
  EXPECT_FALSE(std::filesystem::is_symlink(dir_.path() / "WINUMS.DTA"));
  EXPECT_EQ(dir_.Read("WINUMS.DTA"), "new");
  EXPECT_EQ(dir_.Read("REAL.DTA"), "old");
}

// A rewritten file keeps the permission bits of the file it replaces; a new
// one gets those the umask leaves.
TEST_F(FilesTest, RewriteKeepsThePermissionBits) {
  const auto mode = [&](const char* name) {
    struct stat st {};
    ::stat((dir_.path() / name).c_str(), &st);
    return st.st_mode & 07777;
  };
  for (mode_t bits : {0444, 0640, 0600, 0664}) {
    dir_.Write("WINUMS.DTA", "old");
    ::chmod((dir_.path() / "WINUMS.DTA").c_str(), bits);
    pc::OutputFile out = files_.Rewrite("WINUMS.DTA");
    out.Write("new");
    out.Commit();
    EXPECT_EQ(mode("WINUMS.DTA"), bits) << std::oct << bits;
    EXPECT_EQ(dir_.Read("WINUMS.DTA"), "new");
  }
  const mode_t mask = ::umask(027);
  pc::OutputFile out = files_.Rewrite("NEW.DTA");
  out.Commit();
  ::umask(mask);
  EXPECT_EQ(mode("NEW.DTA"), 0640u);
}

std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The temporary files of rewrites whose process was killed are swept; those
// of a rewrite still running (locked) stay, and so do other names.
TEST_F(FilesTest, StaleTemporaryFilesOfARewriteAreRemoved) {
  pc::OutputFile running = files_.Rewrite("WINUMS.DTA");
  running.Write("running");
  std::vector<std::string> others = {".WINUMS.DTA.abc123",            // another program's
                                     ".WINUMS.DTA.drawstat-abc12",    // not six characters
                                     "WINUMS.DTA.drawstat-abc123",    // not hidden
                                     ".PRETEST.TXT.drawstat-abc123",  // another name
                                     "WINUMS.DTA"};
  for (const std::string& name : others) dir_.Write(name, "keep");
  for (const char* stale : {".WINUMS.DTA.drawstat-Xy12Z9", ".winums.dta.drawstat-000000"}) dir_.Write(stale, "stale");
  std::filesystem::create_directory(dir_.path() / ".WINUMS.DTA.drawstat-folder");
  files_.RemoveStaleRewrites("WINUMS.DTA");
  std::vector<std::string> left = Names(dir_.path());
  ASSERT_EQ(left.size(), others.size() + 2);  // the running rewrite's file and the folder stay
  for (const std::string& name : others) EXPECT_TRUE(std::count(left.begin(), left.end(), name)) << name;
  running.Commit();
  EXPECT_EQ(dir_.Read("WINUMS.DTA"), "running");
}

// For a way out that unwinds nothing, the unfinished rewrites' files can be
// removed from a signal handler.
TEST_F(FilesTest, UnfinishedRewritesCanBeRemovedWithoutUnwinding) {
  dir_.Write("BALL_SET.DTA", "old");
  pc::OutputFile a = files_.Rewrite("WINUMS.DTA");
  pc::OutputFile b = files_.Rewrite("BALL_SET.DTA");
  pc::OutputFile done = files_.Rewrite("DONE.DTA");
  done.Commit();
  EXPECT_EQ(Names(dir_.path()).size(), 4u);
  pc::RemoveUnfinishedRewrites();
  EXPECT_EQ(Names(dir_.path()), (std::vector<std::string>{"BALL_SET.DTA", "DONE.DTA"}));
  EXPECT_EQ(dir_.Read("BALL_SET.DTA"), "old");
}

// A signal may end the process at any moment after the temporary file of a
// rewrite exists. The first thing done with a new one is taking its lock:
// the C library's flock is stood in for here, so that the handlers'
// clean-up runs at that moment (armed by signalAtLock).
std::atomic<bool> signalAtLock{false};
std::atomic<bool> removedAtLock{false};

TEST_F(FilesTest, TheHandlersKnowATemporaryFileFromTheMomentItExists) {
  signalAtLock = true;
  pc::OutputFile out = files_.Rewrite("WINUMS.DTA");
  EXPECT_FALSE(signalAtLock);
  EXPECT_TRUE(removedAtLock);
  // That file gone, the rewrite went on with another.
  out.Write("new");
  out.Commit();
  EXPECT_EQ(Names(dir_.path()), std::vector<std::string>{"WINUMS.DTA"});
}

TEST_F(FilesTest, PlacesAreLinesCountedFromTheStart) {
  dir_.Write("L.TXT", "one\r\ntwo\nthree\rfour\r\n\r\nsix");
  pc::InputFile in = files_.OpenInput("L.TXT");
  std::vector<std::string> places;
  while (!in.AtEnd()) {
    places.push_back(in.Place(in.offset()));
    in.ReadLine();
  }
  EXPECT_EQ(places, (std::vector<std::string>{"L.TXT, line 1", "L.TXT, line 2", "L.TXT, line 3", "L.TXT, line 4",
                                              "L.TXT, line 5", "L.TXT, line 6"}));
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

extern "C" int flock(int fd, int operation) noexcept {
  static const auto real = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
  if (signalAtLock.exchange(false)) {
    pc::RemoveUnfinishedRewrites();  // what the handler of SIGQUIT or of a crash does
    struct stat st {};
    removedAtLock = ::fstat(fd, &st) == 0 && st.st_nlink == 0;
  }
  return real(fd, operation);
}
