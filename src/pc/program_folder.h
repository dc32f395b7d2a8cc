#pragma once
// The program's folder, where it reads and writes its files: the folder it
// was started in when that holds any of the installation files; else the
// user's own folder ($XDG_DATA_HOME/drawstat), made and filled from the
// installed copy at the first start; or the folder that --folder names.
// drawstat and drawstat-report choose it alike.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// The files an installation holds beside the program.
inline constexpr std::array<std::string_view, 7> kInstallationFiles = {
    "WINNGNOS.TXT", "PRETEST.TXT", "Drawstat.asp", "Drawstat.doc", "Drawstat.hlp", "Order.frm", "DrawLogo.BMP"};

// The installed copy of the installation files: share/drawstat beside the
// bin folder of the running program or, for a program in its build tree
// (beside CMakeCache.txt), the build's run folder.
struct InstalledCopy {
  std::filesystem::path path;  // where it is, or where it was looked for; empty when the program's path is unknown
  bool found = false;
};
InstalledCopy FindInstalledCopy(const std::filesystem::path& executable);

// The user's own folder by the XDG base directory rules:
// $XDG_DATA_HOME/drawstat, else $HOME/.local/share/drawstat; a value that is
// not an absolute path counts as unset. None when neither gives one.
std::optional<std::filesystem::path> UserFolder(const std::optional<std::string>& xdgDataHome,
                                                const std::optional<std::string>& home);

// What the choice depends on.
struct FolderRequest {
  std::filesystem::path current;            // the folder the program started in: absolute, or "." when unknown
  std::optional<std::string> folderOption;  // --folder=DIR
  std::optional<std::string> xdgDataHome;   // the environment's XDG_DATA_HOME and HOME
  std::optional<std::string> home;
  std::filesystem::path executable;  // the running program; empty when unknown
};
// The request of this process: its current folder, environment and program.
FolderRequest RequestOfThisProcess(const std::optional<std::string>& folderOption);

struct ProgramFolder {
  std::filesystem::path directory;  // absolute but where the current folder cannot be named
  InstalledCopy copy;
  std::string notice;  // what the start made or refilled, a line for standard error; empty when nothing
  std::string error;   // when there is no folder to run in: why and what to do, a line for standard error
};
// Chooses the folder, and makes or refills the user's folder when that is
// the one. The notice and error do not name the program.
ProgramFolder ChooseProgramFolder(const FolderRequest& request);

// Names for messages: "A", "A and B", "A, B and C".
std::string NameList(const std::vector<std::string>& names);
// A folder for messages: its path, said to be gone when it no longer exists.
std::string FolderInWords(const std::filesystem::path& folder);

}  // namespace pc
