#pragma once
// What the benchmarks share: generated drawing histories of any size, and
// the PC the program runs on with no display.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "pc/host.h"
#include "pc/pc.h"
#include "runtime/program_start.h"

namespace bench_support {

namespace fs = std::filesystem;

// Generated histories, made once per process in a folder of their own.
class Inputs {
 public:
  static Inputs& Get() {
    static Inputs inputs;
    return inputs;
  }
  ~Inputs() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // The folder of all the generated histories, removed at the end.
  const fs::path& Root() const { return root_; }

  // A folder holding WINNGNOS.TXT of `drawings` drawings.
  const fs::path& ImportFolder(int drawings) {
    auto [it, made] = importFolders_.try_emplace(drawings, root_ / ("import-" + std::to_string(drawings)));
    if (made) {
      fs::create_directories(it->second);
      WriteList(it->second / "WINNGNOS.TXT", drawings, Kind::kWinningList);
    }
    return it->second;
  }
  // A folder holding the installation files WINNGNOS.TXT and PRETEST.TXT
  // (and Drawstat.asp) for `drawings` drawings.
  const fs::path& InstallationFolder(int drawings) {
    auto [it, made] = installationFolders_.try_emplace(drawings, root_ / ("installed-" + std::to_string(drawings)));
    if (made) {
      fs::create_directories(it->second);
      WriteList(it->second / "WINNGNOS.TXT", drawings, Kind::kWinningList);
      WriteList(it->second / "PRETEST.TXT", drawings, Kind::kPreTests);
      std::ofstream(it->second / "Drawstat.asp", std::ios::binary) << "Generated history\r\n";
    }
    return it->second;
  }
  // A folder holding WINUMS.DTA, PRETEST.TXT and Drawstat.asp for `drawings` drawings.
  // With `threeCharacterYears`, PRETEST.TXT writes its years as '99: the
  // drawing dates are then seven characters, "07/15/0".
  const fs::path& TallyFolder(int drawings, bool threeCharacterYears = false) {
    auto [it, made] = tallyFolders_.try_emplace(
        {drawings, threeCharacterYears},
        root_ / ("tally-" + std::to_string(drawings) + (threeCharacterYears ? "-short-years" : "")));
    if (made) {
      fs::create_directories(it->second);
      WriteList(it->second / "WINUMS.DTA", drawings, Kind::kWinningRecords);
      WriteList(it->second / "PRETEST.TXT", drawings,
                threeCharacterYears ? Kind::kPreTestsThreeCharacterYears : Kind::kPreTests);
      std::ofstream(it->second / "Drawstat.asp", std::ios::binary) << "Generated history\r\n";
    }
    return it->second;
  }

 private:
  enum class Kind { kWinningList, kWinningRecords, kPreTests, kPreTestsThreeCharacterYears };

  Inputs() : root_(fs::temp_directory_path() / ("drawstat-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(root_);
  }

  // Drawings on consecutive days back from 07/15/2000, newest first,
  // written as they come so that making a large file needs little memory.
  static void WriteList(const fs::path& path, int drawings, Kind kind);

  fs::path root_;
  std::map<int, fs::path> importFolders_, installationFolders_;
  std::map<std::pair<int, bool>, fs::path> tallyFolders_;
};

// The PC the program runs on, in a folder, with no display.
struct Machine {
  explicit Machine(const fs::path& dir) : pc(host, Options(dir)), scope(pc) { drawstat::ResetProgramState(); }
  static pc::PcOptions Options(const fs::path& dir) {
    pc::PcOptions o;
    o.directory = dir;
    return o;
  }
  pc::NullHost host;
  pc::Pc pc;
  pc::MachineScope scope;
};

}  // namespace bench_support
