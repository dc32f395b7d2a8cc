#pragma once
// The stand-in PC: one per run, reached by the program through Machine().

#include <filesystem>
#include <optional>
#include <string>

#include "pc/clock.h"
#include "pc/console.h"
#include "pc/files.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/printer.h"
#include "pc/speaker.h"
#include "pc/step.h"
#include "pc/video.h"

namespace pc {

struct PcOptions {
  DisplayKind display = DisplayKind::kVga;
  std::filesystem::path directory = ".";
  std::optional<double> clock;           // fixed time of day, seconds since midnight
  std::optional<std::string> printer;    // LPT1 goes here instead of the spooler
};

class Pc final : public StepHook {
 public:
  Pc(Host& host, const PcOptions& options = {});
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  Video& video() { return video_; }
  Console& console() { return console_; }
  Keyboard& keyboard() { return keyboard_; }
  Files& files() { return files_; }
  const Clock& clock() const { return clock_; }
  Speaker& speaker() { return speaker_; }
  Printer& printer() { return printer_; }
  Host& host() { return host_; }

  // Marks a step of the program: the help key, if it fired, takes effect
  // here, and now and then the front end gets a moment to show the screen.
  void Step() override {
    keyboard_.CheckHelp();
    if ((++steps_ & 63) == 0) {
      host_.Idle(keyboard_);
      keyboard_.CheckHelp();
    }
  }

 private:
  Host& host_;
  Video video_;
  Keyboard keyboard_;
  Speaker speaker_;
  Console console_;
  Files files_;
  Clock clock_;
  Printer printer_;
  unsigned steps_ = 0;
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

}  // namespace pc
