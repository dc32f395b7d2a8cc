#pragma once
// The stand-in PC: one per run, reached by the program through Machine().

#include <filesystem>
#include <optional>
#include <string>

#include "pc/clock.h"
#include "pc/console.h"
#include "pc/files.h"
#include "pc/handle_files.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/printer.h"
#include "pc/program_folder.h"
#include "pc/speaker.h"
#include "pc/step.h"
#include "pc/video.h"

namespace pc {

struct PcOptions {
  DisplayKind display = DisplayKind::kVga;
  std::filesystem::path directory = ".";  // the program's folder (see ChooseProgramFolder)
  InstalledCopy installedCopy;            // for the messages of missing files
  std::optional<double> clock;            // fixed time of day, seconds since midnight
  std::optional<std::string> printer;     // LPT1 goes here instead of the spooler
};

class Pc final : public StepHook {
 public:
  explicit Pc(Host& host, const PcOptions& options = {});
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  Video& video() { return video_; }
  Console& console() { return console_; }
  Keyboard& keyboard() { return keyboard_; }
  Files& files() { return files_; }
  HandleFiles& handleFiles() { return handleFiles_; }
  const Clock& clock() const { return clock_; }
  Speaker& speaker() { return speaker_; }
  Printer& printer() { return printer_; }
  Host& host() { return host_; }
  const InstalledCopy& installedCopy() const { return installedCopy_; }

  // Marks a step of the program: the help key, if it fired, takes effect
  // here, and now and then the front end gets a moment to show the screen.
  void Step() override {
    if (helpHolds_ == 0) keyboard_.CheckHelp();
    if ((++steps_ & 63) == 0) {
      host_.Idle(keyboard_);
      if (helpHolds_ == 0) keyboard_.CheckHelp();
    }
  }
  // Lets time pass until `until` (a moment of Clock::Now()) with the screen
  // shown: keys typed meanwhile stay queued for the next read, and a fired
  // help key takes effect at once (HelpKeyPressed). A fixed clock does not
  // wait, nor does a front end without real time (headless).
  void WaitUntil(Clock::Moment until);
  // While held (see HelpHold), steps leave a fired help key for later.
  void HoldHelp() { ++helpHolds_; }
  void ReleaseHelp() { --helpHolds_; }

 private:
  Host& host_;
  Video video_;
  Keyboard keyboard_;
  Speaker speaker_;
  Console console_;
  Files files_;
  HandleFiles handleFiles_;
  Clock clock_;
  Printer printer_;
  InstalledCopy installedCopy_;
  unsigned steps_ = 0;
  int helpHolds_ = 0;
};

// The PC of this run. MachineScope installs one for its lifetime.
Pc& Machine();
class MachineScope {
 public:
  explicit MachineScope(Pc& pc);
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  Pc* previous_;
};

// The low-level routines (drawing, the file layer, memory) finish the call
// under way before a fired help key takes effect: it does so at the first
// step after the hold ends.
class HelpHold {
 public:
  HelpHold() : pc_(Machine()) { pc_.HoldHelp(); }
  ~HelpHold() { pc_.ReleaseHelp(); }
  HelpHold(const HelpHold&) = delete;
  HelpHold& operator=(const HelpHold&) = delete;

 private:
  Pc& pc_;
};

}  // namespace pc
