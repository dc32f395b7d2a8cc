// The plain line about missing installation files: which, from which folder,
// and where the installed copy is.

#include "runtime/missing_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/pc.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Every installation file but those named, in `dir`.
void InstallAllBut(const fs::path& dir, const std::vector<std::string>& missing) {
  // Made even when every file is left out, so an empty folder stays distinct from one that does
  // not exist.
  fs::create_directories(dir);
  for (std::string_view name : pc::kInstallationFiles)
    if (std::find(missing.begin(), missing.end(), name) == missing.end()) std::ofstream(dir / std::string(name)) << "x";
}

// One state of the two folders, with the detail handed to MissingFilesLine. The line is compared
// word for word, so `missing` has to list its names in the order the line gives them.
struct Case {
  const char* name;
  std::vector<std::string> missing;      // from the program's folder
  std::vector<std::string> copyMissing;  // from the installed copy
  // copyFound both creates the copy on disk and is told to the machine; without it copyMissing has
  // no effect. copyPathKnown decides whether the machine learns the copy's path, which lets the
  // line name a copy that is not there. folderGone leaves the program's folder uncreated, so such
  // a case must list every file in `missing`.
  bool copyFound, copyPathKnown, folderGone;
  const char* detail;
  // COPY in capitals stands for the copy's path, which lies in a temporary folder and is known
  // only at run time.
  const char* tail;  // what follows the folder's name; nullptr: the detail as it is
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MissingFilesTest : public ::testing::TestWithParam<Case> {};

TEST_P(MissingFilesTest, SaysWhatIsMissingWhereAndWhereTheCopyIs) {
  const Case& c = GetParam();
  const TempDir root;
  const fs::path folder = root.path() / "folder", copy = root.path() / "share" / "drawstat";
  if (!c.folderGone) InstallAllBut(folder, c.missing);
  if (c.copyFound) InstallAllBut(copy, c.copyMissing);
  pc::NullHost host;
  pc::PcOptions options;
  options.directory = folder;
  options.installedCopy = {c.copyPathKnown ? copy : fs::path(), c.copyFound};
  pc::Pc machine(host, options);
  // MissingFilesLine takes just the detail, so the folder and the copy reach it through the
  // machine put in scope here. The scope has to last until after the call.
  pc::MachineScope scope(machine);

  const std::string line = drawstat::MissingFilesLine(c.detail);
  if (!c.tail) {
    EXPECT_EQ(line, c.detail);
    return;
  }
  // One name takes "file" and "is", several take "files" and "are". The names are joined by
  // pc::NameList itself, so this test checks which names appear and not how they are joined.
  std::string expected = c.missing.size() == 1 ? "the installation file " : "the installation files ";
  expected += pc::NameList(c.missing) + (c.missing.size() == 1 ? " is" : " are") + " missing from " + folder.string();
  std::string tail = c.tail;
  // The search minds case, so the ordinary word "copy" stays. A tail without the placeholder, as
  // when the program's path is unknown, passes through unchanged.
  for (size_t at; (at = tail.find("COPY")) != tail.npos;) tail.replace(at, 4, copy.string());
  EXPECT_EQ(line, expected + tail);
}

// Taken from the same list that InstallAllBut walks, so the case of the absent folder keeps in
// step when that list changes.
const std::vector<std::string> kAll(pc::kInstallationFiles.begin(), pc::kInstallationFiles.end());

// The detail may name one file while the line lists all that are missing: TwoMissing mentions
// WINNGNOS.TXT and expects Drawstat.asp too. The last three cases keep their detail because the
// file it names is not a missing installation file, even where Order.frm is absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingFilesTest,
    ::testing::Values(
        Case{"OneMissing",
             {"Order.frm"},
             {},
             true,
             true,
             false,
             "cannot open Order.frm",
             "; the installed copy in COPY holds it: copy it from there"},
        Case{"TwoMissing",
             {"WINNGNOS.TXT", "Drawstat.asp"},
             {},
             true,
             true,
             false,
             "cannot open WINNGNOS.TXT",
             "; the installed copy in COPY holds them: copy them from there"},
        Case{"TheCopyLacksThemToo",
             {"WINNGNOS.TXT"},
             {"WINNGNOS.TXT"},
             true,
             true,
             false,
             "WINNGNOS.TXT",
             ", and the installed copy in COPY lacks it too: install the program again"},
        Case{"NoCopy",
             {"WINNGNOS.TXT"},
             {},
             false,
             true,
             false,
             "WINNGNOS.TXT",
             ", and no installed copy of the files was found (there is no COPY): start in a folder that holds them, "
             "or name one with --folder=DIR"},
        Case{"NoCopyAndTheProgramsPathUnknown",
             {"WINNGNOS.TXT"},
             {},
             false,
             false,
             false,
             "WINNGNOS.TXT",
             ", and no installed copy of the files was found: start in a folder that holds them, or name one with "
             "--folder=DIR"},
        Case{"TheFolderIsGone",
             kAll,
             {},
             true,
             true,
             true,
             "WINNGNOS.TXT",
             ", which does not exist; the installed copy in COPY holds them: copy them from there"},
        // Not about a missing installation file: the detail says it all.
        Case{"AnotherFileMissing", {"Order.frm"}, {}, true, true, false, "cannot open WINUMS.DTA", nullptr},
        Case{"NothingMissing", {}, {}, true, true, false, "cannot open WINNGNOS.TXT", nullptr},
        Case{"NoRegularFile",
             {"Order.frm"},
             {},
             true,
             true,
             false,
             "WINNGNOS.TXT is not a regular file (a FIFO, a device or a folder); put the file itself there",
             nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
