// The program's folder: which one a start chooses, and how it makes and
// fills the user's own folder, in scratch folders with a scratch HOME.

#include "pc/program_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Checks which folder a start settles on, and what that choice does to the disk. The fixture lays
// out a scratch installation, a start folder and a HOME; a test bends the request from Request()
// or the files on disk, calls pc::ChooseProgramFolder, and compares the returned directory, copy,
// notice and error with what is on disk afterwards. The table of choices runs through one
// parameterised test, while the later tests go into refusals, refilling, links and the search for
// the installed copy. The files' content tells the copies apart: "copy" comes from the
// installation, other texts from a test.
std::vector<std::string> AllFiles() { return {pc::kInstallationFiles.begin(), pc::kInstallationFiles.end()}; }

// Parents are made as needed, and an empty list of names makes just the folder. A file already
// there is overwritten. The stream is a temporary that closes at the end of its statement, so the
// content is written out before the next name.
void Put(const fs::path& folder, const std::vector<std::string>& names, const std::string& content = "copy") {
  fs::create_directories(folder);
  for (const std::string& name : names) std::ofstream(folder / name, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string, so a missing copy fails a comparison with
// "copy" and does not throw.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only the nine permission bits are kept. A path that cannot be examined gives 0, which matches
// none of the modes the tests expect.
unsigned Mode(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// A directory iterator promises no order; sorting lets two folders be compared name by name.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A scratch installation (prefix/bin/drawstat beside prefix/share/drawstat),
// a start folder, a HOME and an XDG_DATA_HOME, all under one folder.
class FolderFixture : public ::testing::Test {
 protected:
  // Neither the user's folder under HOME nor the XDG folder is made here. The tests rely on that
  // to tell whether a call made them.
  FolderFixture() {
    Put(copy(), AllFiles());
    Put(root_.path() / "prefix" / "bin", {"drawstat"});
    fs::create_directories(current());
    fs::create_directories(home());
  }
  fs::path copy() const { return root_.path() / "prefix" / "share" / "drawstat"; }
  fs::path current() const { return root_.path() / "start"; }
  fs::path home() const { return root_.path() / "home"; }
  fs::path homeFolder() const { return home() / ".local" / "share" / "drawstat"; }
  fs::path xdg() const { return root_.path() / "data"; }
  // The XDG folder and the --folder option stay unset until a test sets them. The executable lies
  // in prefix/bin, which is how the copy in prefix/share/drawstat gets found.
  pc::FolderRequest Request() const {
    pc::FolderRequest r;
    r.current = current();
    r.home = home().string();
    r.executable = root_.path() / "prefix" / "bin" / "drawstat";
    return r;
  }
  TempDir root_;
};

// ------------------------------------------------------------ which folder

enum class Where { kCurrent, kHomeFolder, kXdgFolder, kOption };

struct Choice {
  // Also the test's name, so googletest needs it unique and free of spaces and punctuation.
  const char* name;
  std::vector<std::string> inCurrent;  // files of the start folder
  std::optional<std::string> xdg;      // XDG_DATA_HOME; "ABS" stands for the scratch one
  bool home;                           // HOME set
  std::optional<std::string> folder;   // --folder; "ABS" stands for the scratch XDG folder
  // kXdgFolder means the drawstat folder inside the scratch XDG folder, kOption the scratch XDG
  // folder itself: a folder named by the option is taken as it is, with nothing appended.
  Where where;
  bool filled;  // the chosen folder holds every installation file afterwards
};
// googletest finds this by the argument's type and prints the row's name in failures, not the
// bytes of the struct.
void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

// FolderFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ChoiceTest : public FolderFixture, public ::testing::WithParamInterface<Choice> {};

TEST_P(ChoiceTest, ChoosesTheFolder) {
  const Choice& c = GetParam();
  Put(current(), c.inCurrent);
  pc::FolderRequest request = Request();
  // The scratch path is known only at run time, hence the "ABS" mark in the table. An empty string
  // is passed on as a set but empty variable, which is a different case from an unset one.
  if (c.xdg) request.xdgDataHome = *c.xdg == "ABS" ? xdg().string() : *c.xdg;
  if (!c.home) request.home.reset();
  if (c.folder) {
    // The option never makes its folder, so it has to exist beforehand. Seen from root/start,
    // "../data" is root/data, the same folder as "ABS", and the result is expected without the
    // "..".
    fs::create_directories(xdg());
    request.folderOption = *c.folder == "ABS" ? xdg().string() : *c.folder;
  }
  const pc::ProgramFolder chosen = pc::ChooseProgramFolder(request);
  EXPECT_EQ(chosen.error, "");
  const fs::path expected = c.where == Where::kCurrent      ? current()
                            : c.where == Where::kHomeFolder ? homeFolder()
                            : c.where == Where::kXdgFolder  ? xdg() / "drawstat"
                                                            : xdg();
  EXPECT_EQ(chosen.directory, expected);
  // The installed copy is reported for each row, also where nothing is copied from it.
  EXPECT_TRUE(chosen.copy.found);
  EXPECT_EQ(chosen.copy.path, copy());
  if (c.filled) {
    EXPECT_EQ(chosen.notice, "made " + expected.string() + " with the installation files from " + copy().string());
    EXPECT_EQ(Mode(expected), 0700u);
    for (const std::string& name : AllFiles()) EXPECT_EQ(Read(expected / name), "copy") << name;
  } else {
    EXPECT_EQ(chosen.notice, "");
  }
  // Only a folder chosen as the user's is ever made.
  EXPECT_EQ(fs::exists(homeFolder()), c.where == Where::kHomeFolder);
  EXPECT_EQ(fs::exists(xdg() / "drawstat"), c.where == Where::kXdgFolder);
  if (c.where == Where::kOption) {
    EXPECT_TRUE(fs::is_empty(xdg()));  // nothing copied there
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceTest,
    ::testing::Values(
        Choice{"AllFilesHere", AllFiles(), {}, true, {}, Where::kCurrent, false},
        // A folder missing some files is still the one: the error trap says what it lacks.
        Choice{"OneFileHere", {"Order.frm"}, {}, true, {}, Where::kCurrent, false},
        Choice{"OneFileHereInAnotherCase", {"winngnos.txt"}, {}, true, {}, Where::kCurrent, false},
        Choice{"OnlyWorkingFilesHere", {"WINUMS.DTA", "BALL_SET.DTA"}, {}, true, {}, Where::kHomeFolder, true},
        Choice{"NothingHere", {}, {}, true, {}, Where::kHomeFolder, true},
        Choice{"XdgDataHome", {}, "ABS", true, {}, Where::kXdgFolder, true},
        Choice{"XdgDataHomeWithoutHome", {}, "ABS", false, {}, Where::kXdgFolder, true},
        Choice{"RelativeXdgDataHomeIsIgnored", {}, "data", true, {}, Where::kHomeFolder, true},
        Choice{"EmptyXdgDataHomeIsIgnored", {}, "", true, {}, Where::kHomeFolder, true},
        Choice{"NoHomeAndNoXdgDataHome", {}, {}, false, {}, Where::kCurrent, false},
        Choice{"NoHomeAndARelativeXdgDataHome", {}, "data", false, {}, Where::kCurrent, false},
        Choice{"FolderOption", AllFiles(), "ABS", true, "ABS", Where::kOption, false},
        Choice{"FolderOptionRelativeToTheStart", {}, {}, true, "../data", Where::kOption, false}),
    [](const auto& p) { return std::string(p.param.name); });

// XDG_DATA_HOME is unset here, so with the relative HOME passed over no base for a user's folder
// is left and the start folder is used.
TEST_F(FolderFixture, ARelativeHomeIsIgnored) {
  pc::FolderRequest request = Request();
  request.home = "home";
  EXPECT_EQ(pc::ChooseProgramFolder(request).directory, current());
}

// ------------------------------------------------------------ what cannot be used

TEST_F(FolderFixture, AFolderThatCannotBeUsedIsSaidWithItsName) {
  Put(root_.path(), {"plain-file"});
  struct Case {
    std::optional<std::string> folder, xdg;
    std::string says;
  };
  const std::string file = (root_.path() / "plain-file").string();
  for (const Case& c :
       {Case{"no-such", {}, "--folder=no-such: no such folder; make it, or name a folder that exists"},
        Case{file, {}, "--folder=" + file + ": not a folder; name the folder that holds the files"},
        Case{{}, file, "cannot make " + file + "/drawstat: " + file + " is not a folder"},
        Case{{}, file + "/below", "cannot make " + file + "/below/drawstat: " + file + " is not a folder"}}) {
    pc::FolderRequest request = Request();
    request.folderOption = c.folder;
    request.xdgDataHome = c.xdg;
    const pc::ProgramFolder chosen = pc::ChooseProgramFolder(request);
    EXPECT_EQ(chosen.error.substr(0, c.says.size()), c.says) << chosen.error;
    EXPECT_EQ(chosen.notice, "");
  }
}

// ------------------------------------------------------------ the user's folder

TEST_F(FolderFixture, TheFirstStartMakesTheFolderAndItsParentsPrivateAndLeavesNoTemporaryFile) {
  // Set outright so that the check below does not hang on the umask the tests run under.
  fs::permissions(home(), fs::perms(0755));
  ASSERT_EQ(pc::ChooseProgramFolder(Request()).directory, homeFolder());
  EXPECT_EQ(Mode(home()), 0755u);  // a folder that was there keeps its mode
  EXPECT_EQ(Mode(home() / ".local"), 0700u);
  EXPECT_EQ(Mode(home() / ".local" / "share"), 0700u);
  // Equal lists of names show both that no file is missing and that no temporary file is left
  // over.
  EXPECT_EQ(Names(homeFolder()), Names(copy()));
}

TEST_F(FolderFixture, ALaterStartReusesTheFolderAndRefillsOnlyWhatIsMissing) {
  ASSERT_NE(pc::ChooseProgramFolder(Request()).notice, "");
  EXPECT_EQ(pc::ChooseProgramFolder(Request()).notice, "");  // said once

  // The user's own files stay as they are, also under another case of the name.
  Put(homeFolder(), {"WINNGNOS.TXT"}, "mine");
  // The capital name goes before the small one is written, so the list is present under the other
  // case only and must still count as there.
  fs::remove(homeFolder() / "PRETEST.TXT");
  Put(homeFolder(), {"pretest.txt"}, "mine too");
  fs::remove(homeFolder() / "Order.frm");
  fs::remove(homeFolder() / "DrawLogo.BMP");
  const pc::ProgramFolder again = pc::ChooseProgramFolder(Request());
  // Two files were removed with nothing put in their place, and just these are named; the replaced
  // PRETEST.TXT is not.
  EXPECT_EQ(again.notice,
            "refilled " + homeFolder().string() + " with Order.frm and DrawLogo.BMP from " + copy().string());
  EXPECT_EQ(Read(homeFolder() / "WINNGNOS.TXT"), "mine");
  EXPECT_EQ(Read(homeFolder() / "pretest.txt"), "mine too");
  EXPECT_FALSE(fs::exists(homeFolder() / "PRETEST.TXT"));
  EXPECT_EQ(Read(homeFolder() / "Order.frm"), "copy");
  // The small pretest.txt takes the place of PRETEST.TXT and two files came back, so the count is
  // that of the installation. A second copy under the capital name would make it one more.
  EXPECT_EQ(Names(homeFolder()).size(), AllFiles().size());
}

TEST_F(FolderFixture, LinksPutInTheFolderAreNeitherReplacedNorWrittenThrough) {
  const fs::path outside = root_.path() / "outside";
  fs::create_directories(outside);
  Put(outside, {"kept"}, "outside");
  fs::create_directories(homeFolder());
  // exists() follows links and says no for a dangling one. A refill that trusted it would take
  // Order.frm for missing, and a plain write would then create outside/new.
  fs::create_symlink(outside / "new", homeFolder() / "Order.frm");      // dangling
  fs::create_symlink(outside / "kept", homeFolder() / "Drawstat.doc");  // to a file
  pc::ChooseProgramFolder(Request());
  EXPECT_FALSE(fs::exists(outside / "new"));
  EXPECT_EQ(Read(outside / "kept"), "outside");
  EXPECT_TRUE(fs::is_symlink(homeFolder() / "Order.frm"));
  EXPECT_TRUE(fs::is_symlink(homeFolder() / "Drawstat.doc"));
  EXPECT_EQ(Read(homeFolder() / "WINNGNOS.TXT"), "copy");  // the others are copied
}

// ------------------------------------------------------------ the installed copy

TEST_F(FolderFixture, WithoutAnInstalledCopyTheUsersFolderIsNamedButNotMade) {
  fs::remove_all(copy());
  const pc::ProgramFolder chosen = pc::ChooseProgramFolder(Request());
  EXPECT_EQ(chosen.directory, homeFolder());
  EXPECT_FALSE(chosen.copy.found);
  EXPECT_EQ(chosen.copy.path, copy());  // where it was looked for
  EXPECT_EQ(chosen.notice, "");
  EXPECT_EQ(chosen.error, "");
  // The topmost parent is checked, since parents made for a folder that is then not filled would
  // be a trace too.
  EXPECT_FALSE(fs::exists(home() / ".local"));
}

TEST(InstalledCopy, IsBesideTheBinFolderOrTheRunFolderOfABuildTree) {
  // None of the executables asked about is put on disk, so the answers come from their paths and
  // the folders around them. A single installation file is enough here for a copy to be found.
  const TempDir root;
  Put(root.path() / "usr" / "share" / "drawstat", {"WINNGNOS.TXT"});
  Put(root.path() / "build" / "run", {"WINNGNOS.TXT"});
  Put(root.path() / "build", {"CMakeCache.txt"});
  const pc::InstalledCopy installed = pc::FindInstalledCopy(root.path() / "usr" / "bin" / "drawstat");
  EXPECT_TRUE(installed.found);
  EXPECT_EQ(installed.path, root.path() / "usr" / "share" / "drawstat");
  const pc::InstalledCopy built = pc::FindInstalledCopy(root.path() / "build" / "drawstat-report");
  EXPECT_TRUE(built.found);
  EXPECT_EQ(built.path, root.path() / "build" / "run");
  // Without a copy the path still says where it was expected: beside opt/bin, so
  // opt/share/drawstat.
  const pc::InstalledCopy none = pc::FindInstalledCopy(root.path() / "opt" / "bin" / "drawstat");
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.path, root.path() / "opt" / "share" / "drawstat");
  // An empty path must stay empty. A relative share/drawstat in its place would depend on the
  // folder the program was started in.
  EXPECT_EQ(pc::FindInstalledCopy({}).path, fs::path());  // the program's own path unknown
}

}  // namespace
