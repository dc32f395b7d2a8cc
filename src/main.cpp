// drawstat: the program on the stand-in PC, presented by one front end.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <tuple>

#include "front/common/key_script.h"
#include "front/common/options.h"
#include "front/common/output_target.h"
#include "front/common/screen_dump.h"
#include "front/common/signals.h"
#include "front/common/sound_recorder.h"
#include "front/headless/headless_front_end.h"
#include "front/terminal/terminal_front_end.h"
#ifdef DRAWSTAT_WINDOW
#include "front/window/window_front_end.h"
#endif
#include "pc/errors.h"
#include "pc/pc.h"
#include "pc/program_folder.h"
#include "runtime/version.h"
#include "shell/program.h"

namespace {
int Refuse(const std::string& message) {
  std::cerr << "drawstat: " << message << "\nTry 'drawstat --help' for more information.\n";
  return 2;
}

// One plain line, for what is not a fault of the options.
int Say(const std::string& message, int status) {
  std::cerr << "drawstat: " << message << "\n";
  return status;
}

// Text asked for on standard output; a script must see when it did not get it.
int Answer(const std::string& text, const char* what) {
  errno = 0;
  std::cout << text << std::flush;
  if (std::cout) return 0;
  const int err = errno;
  return Say(
      std::string("cannot write ") + what + " to standard output" + (err ? std::string(": ") + std::strerror(err) : ""),
      2);
}

// The run, from the options to the exit status.
int Run(int argc, char** argv) {
  auto parsed = front::ParseOptions(argc, argv);
  if (auto* error = std::get_if<std::string>(&parsed)) return Refuse(*error);
  const front::Options& options = std::get<front::Options>(parsed);
  if (options.help) return Answer(front::UsageText(), "the help");
  if (options.version) {
#ifdef DRAWSTAT_WINDOW
    const char* displays = "terminal/window/headless";
#else
    const char* displays = "terminal/headless";
#endif
    return Answer(std::string("drawstat ") + drawstat::kRelease + " (" + drawstat::kSystem + ", " + displays + ")\n",
                  "the version");
  }
  std::deque<pc::Key> script;
  if (options.keys) {
    auto keys = front::ParseKeyScript(*options.keys);
    if (auto* error = std::get_if<std::string>(&keys)) return Refuse(*error);
    script = std::get<std::deque<pc::Key>>(keys);
  }

  // The outputs are looked at before anything runs: one that can never be
  // written is refused at once, and none can hold the end of the run up.
  front::OutputTarget dumpFile, pictureFile;
  for (auto [target, path, what] : {std::tuple{&dumpFile, &options.dump, "the screen dump"},
                                    std::tuple{&pictureFile, &options.png, "the picture"}}) {
    if (!*path) continue;
    if (const std::string why = target->Open(**path); !why.empty())
      return Say(std::string("cannot write ") + what + ": " + why, 2);
  }
  std::unique_ptr<front::FrontEnd> frontEnd;
  if (options.display == "headless") {
    frontEnd = std::make_unique<front::HeadlessFrontEnd>();
  } else if (options.display == "window") {
#ifdef DRAWSTAT_WINDOW
    std::string error;
    frontEnd = front::MakeWindowFrontEnd(error);
    if (!frontEnd) return Refuse(error);
#else
    return Refuse("this build has no window (it was built without SDL2); use --display=terminal");
#endif
  } else {
    auto made = front::MakeTerminalFrontEnd(options);
    if (auto* problem = std::get_if<std::string>(&made)) return Say(*problem, 2);
    frontEnd = std::move(std::get<std::unique_ptr<front::FrontEnd>>(made));
  }

  // After the display's refusals, so that a refused run makes no folder;
  // said before the front end takes the terminal (at Attach).
  const pc::ProgramFolder folder = pc::ChooseProgramFolder(pc::RequestOfThisProcess(options.folder));
  if (!folder.error.empty()) return Refuse(folder.error);
  if (!folder.notice.empty()) std::cerr << "drawstat: " << folder.notice << "\n";

  pc::PcOptions pcOptions;
  pcOptions.display = frontEnd->display();
  pcOptions.directory = folder.directory;
  pcOptions.installedCopy = folder.copy;
  pcOptions.clock = options.clock;
  pcOptions.printer = options.printer;
  front::SoundRecorder recorder(*frontEnd);
  if (options.sound) {
    std::string error;
    if (!recorder.Open(*options.sound, error)) return Say(error, 2);
  }
  pc::Pc machine(options.sound ? static_cast<pc::Host&>(recorder) : *frontEnd, pcOptions);
  pc::MachineScope scope(machine);
  machine.keyboard().SetScript(std::move(script));

  // Interrupted or terminated, any run ends in order (see signals.h).
  front::signals::Install();
  pc::ProgramEnd end;
  std::string failure;
  {
    // The terminal is given back however the run ends, also on an
    // exception that nothing here expects.
    struct Restore {
      front::FrontEnd& frontEnd;
      ~Restore() { frontEnd.Finish(); }
    } restore{*frontEnd};
    frontEnd->Attach(machine.video());
    try {
      drawstat::RunProgram();
    } catch (const pc::ProgramEnd& e) {
      end = e;
    } catch (const std::bad_alloc&) {
      throw;  // said by main, once the terminal is given back
    } catch (const std::exception& e) {
      failure = e.what();
      end.status = 1;
    }
  }

  // An output that cannot be written is an option that cannot be used.
  if (options.dump) {
    if (const std::string why = dumpFile.Write(front::DumpScreen(machine.video())); !why.empty()) {
      std::cerr << "drawstat: cannot write the screen dump: " << why << "\n";
      end.status = 2;
    }
  }
  if (options.png) {
    const std::string png = front::EncodePng(front::RenderPicture(machine.video()));
    if (const std::string why = png.empty() ? *options.png + ": the PNG could not be made" : pictureFile.Write(png);
        !why.empty()) {
      std::cerr << "drawstat: cannot write the picture: " << why << "\n";
      end.status = 2;
    }
  }
  if (std::string error; options.sound && !recorder.Close(error)) {
    std::cerr << "drawstat: " << error << "\n";
    if (end.signal == 0) end.status = 2;
  }
  // Keys typed into a terminal end only when it has gone away.
  if (end.status == pc::ProgramEnd::kKeysRanOut && end.message.empty() && options.display == "terminal")
    end.message = "standard input ended while the program waited for a key";
  if (!failure.empty()) std::cerr << "drawstat: " << failure << "\n";
  if (!end.message.empty()) {
    // A display the program refused: the front end knows what it lacks.
    const std::string problem = frontEnd->displayProblem();
    std::cerr << "drawstat: " << (problem.empty() ? end.message : problem) << "\n";
  }
  if (const std::string note = frontEnd->endNote(); !note.empty()) std::cerr << "drawstat: " << note << "\n";
  front::signals::Uninstall();
  if (end.signal != 0) {
    std::signal(end.signal, SIG_DFL);
    std::raise(end.signal);
  }
  return end.status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Outside the program's own error trap: setting up, or the outputs at the end.
    std::fputs("drawstat: not enough memory to run; close other programs, or allow it more (ulimit -v)\n", stderr);
    return 1;
  }
}
