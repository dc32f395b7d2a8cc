#include "pc/program_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "pc/folder_fill.h"

// Where the installation files are installed, from the folder of the programs.
#ifndef DRAWSTAT_DATA_FROM_BIN
#define DRAWSTAT_DATA_FROM_BIN "../share/drawstat"
#endif

namespace pc {

namespace {
// Keeps an unset variable (no value) apart from one set to an empty string.
std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// An environment value that names a folder: only an absolute path does.
std::optional<std::filesystem::path> AbsoluteFolder(const std::optional<std::string>& value) {
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return std::filesystem::path(*value).lexically_normal();
}

// One file is enough; a folder with only some of them still counts.
bool HoldsInstallationFiles(const std::filesystem::path& folder) {
  return std::any_of(kInstallationFiles.begin(), kInstallationFiles.end(),
                     [&](std::string_view name) { return Holds(folder, name); });
}

// The folder --folder names, or why it cannot be used and what to do about it.
std::string CheckFolderOption(const std::string& given, const std::filesystem::path& folder) {
  const std::string option = "--folder=" + given + ": ";
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT) return option + "no such folder; make it, or name a folder that exists";
    return option + std::strerror(err) + "; name a folder that this user may open";
  }
  if (!S_ISDIR(st.st_mode)) return option + "not a folder; name the folder that holds the files";
  if (st.st_nlink == 0) return option + "the folder has been deleted; make it again, or name another";
  return {};
}
}  // namespace

InstalledCopy FindInstalledCopy(const std::filesystem::path& executable) {
  if (executable.empty()) return {};
  const std::filesystem::path bin = executable.parent_path();
  std::error_code ec;
  // With the error code given, a path that cannot be examined counts as absent instead of
  // throwing.
  const bool buildTree = std::filesystem::exists(bin / "CMakeCache.txt", ec);
  // With the default setting, a program in /usr/bin gives /usr/bin/../share/drawstat, normalized
  // to /usr/share/drawstat. The path is filled in even when nothing is there, so that messages can
  // name it.
  InstalledCopy copy{(buildTree ? bin / "run" : bin / DRAWSTAT_DATA_FROM_BIN).lexically_normal(), false};
  copy.found = std::filesystem::is_directory(copy.path, ec);
  return copy;
}

std::optional<std::filesystem::path> UserFolder(const std::optional<std::string>& xdgDataHome,
                                                const std::optional<std::string>& home) {
  // A relative or empty XDG_DATA_HOME yields nothing here, and the choice falls through to HOME.
  if (const auto data = AbsoluteFolder(xdgDataHome)) return *data / "drawstat";
  if (const auto folder = AbsoluteFolder(home)) return *folder / ".local" / "share" / "drawstat";
  return std::nullopt;
}

FolderRequest RequestOfThisProcess(const std::optional<std::string>& folderOption) {
  FolderRequest request;
  std::error_code ec;
  request.current = std::filesystem::current_path(ec);
  if (ec) request.current = ".";  // deleted, or out of reach
  request.folderOption = folderOption;
  request.xdgDataHome = Environment("XDG_DATA_HOME");
  request.home = Environment("HOME");
  request.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) request.executable.clear();
  return request;
}

ProgramFolder ChooseProgramFolder(const FolderRequest& request) {
  ProgramFolder chosen;
  chosen.copy = FindInstalledCopy(request.executable);
  if (request.folderOption) {
    std::filesystem::path folder = *request.folderOption;
    // A relative option is joined to the current folder: "data" started from /home/u becomes
    // /home/u/data. When the current folder is unknown (".") the option stays relative.
    if (folder.is_relative() && request.current.is_absolute()) folder = request.current / folder;
    chosen.directory = folder.lexically_normal();
    chosen.error = CheckFolderOption(*request.folderOption, chosen.directory);
    return chosen;
  }
  // A folder with any of the files is the user's choice, also when some are
  // missing: the missing-file message then says which.
  const std::optional<std::filesystem::path> user = UserFolder(request.xdgDataHome, request.home);
  // Without a user folder to fall back on, the current folder is taken even if it holds none of
  // the files.
  if (HoldsInstallationFiles(request.current) || !user) {
    chosen.directory = request.current;
    return chosen;
  }
  chosen.directory = *user;
  if (!chosen.copy.found) return chosen;  // nothing to fill it with: the missing-file message says so
  try {
    // The folder must exist before it is filled. `made` then tells a first start from a refill,
    // which decides the wording of the notice; a start that made and copied nothing leaves the
    // notice empty.
    const bool made = MakeFolders(*user);
    const std::vector<std::string> copied = FillFolder(*user, chosen.copy.path, kInstallationFiles);
    const std::string copy = chosen.copy.path.string();
    if (made && copied.empty()) {
      chosen.notice = "made " + user->string() + "; " + copy + " holds none of the installation files";
    } else if (made) {
      chosen.notice = "made " + user->string() + " with the installation files from " + copy;
    } else if (!copied.empty()) {
      chosen.notice = "refilled " + user->string() + " with " + NameList(copied) + " from " + copy;
    }
  } catch (const std::runtime_error& e) {
    // `directory` stays set to the user's folder on failure, so `error` is what tells the two
    // outcomes apart.
    chosen.error =
        std::string(e.what()) + " (start in a folder that holds the installation files, or name one with --folder=DIR)";
  }
  return chosen;
}

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return list;
}

std::string FolderInWords(const std::filesystem::path& folder) {
  std::string words = folder == "." ? "the current folder" : folder.string();
  struct stat st {};
  // The path is worded first and its state appended, so a vanished folder is still named in the
  // message.
  if (::stat(folder.c_str(), &st) != 0) return words + ", which does not exist";
  if (st.st_nlink == 0) return words + ", which has been deleted";
  return words;
}

}  // namespace pc
