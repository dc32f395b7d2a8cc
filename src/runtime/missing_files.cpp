/*
 * Turns the detail of a file that was not found into one line that names the missing installation
 * files and the folder lacking them, then says what to do about it. The text grows as the branches
 * add what is known of the installed copy; a detail that concerns none of the missing names goes
 * back unchanged.
 */
#include "runtime/missing_files.h"

#include <algorithm>
#include <vector>

#include "pc/files.h"
#include "pc/pc.h"

namespace drawstat {

std::string MissingFilesLine(const std::string& detail, std::span<const std::string_view> names) {
  // A file that is there but is no regular file is not missing.
  if (detail.ends_with(pc::kNotRegularFile)) return detail;
  pc::Pc& machine = pc::Machine();
  const pc::Files& files = machine.files();
  std::vector<std::string> missing;
  // An empty detail names no file, so it counts as a match for whichever files are missing.
  bool failed = detail.empty();
  for (std::string_view name : names) {
    if (files.Exists(name)) continue;
    missing.emplace_back(name);
    failed = failed || detail.find(name) != std::string::npos;
  }
  if (missing.empty() || !failed) return detail;
  const bool one = missing.size() == 1;
  std::string line = (one ? "the installation file " : "the installation files ") + pc::NameList(missing) +
                     (one ? " is" : " are") + " missing from " + pc::FolderInWords(files.directory());
  const pc::InstalledCopy& copy = machine.installedCopy();
  const std::string them = one ? "it" : "them";
  if (!copy.found) {
    line += ", and no installed copy of the files was found";
    if (!copy.path.empty()) line += " (there is no " + copy.path.string() + ")";
    return line + ": start in a folder that holds them, or name one with --folder=DIR";
  }
  // The copy helps only when it holds the whole missing list; the error_code overload makes a
  // failed lookup count as not held instead of throwing.
  const bool copyHoldsThem = std::all_of(missing.begin(), missing.end(), [&](const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(pc::ResolveIn(copy.path, name), ec);
  });
  if (!copyHoldsThem)
    return line + ", and the installed copy in " + copy.path.string() + " lacks " + them +
           " too: install the program again";
  return line + "; the installed copy in " + copy.path.string() + " holds " + them + ": copy " + them + " from there";
}

}  // namespace drawstat
