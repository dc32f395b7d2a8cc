// drawstat: the program on the stand-in PC, presented by one front end.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

#include "front/common/key_script.h"
#include "front/common/options.h"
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
#include "runtime/version.h"
#include "shell/program.h"

namespace {
bool WriteText(const std::string& path, const std::string& text, std::string& error) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() && std::fclose(file.release()) == 0)
    return true;
  error = path + ": " + std::strerror(errno);
  return false;
}

int Refuse(const std::string& message) {
  std::cerr << "drawstat: " << message << "\nTry 'drawstat --help' for more information.\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  auto parsed = front::ParseOptions(argc, argv);
  if (auto* error = std::get_if<std::string>(&parsed)) return Refuse(*error);
  const front::Options& options = std::get<front::Options>(parsed);
  if (options.help) {
    std::cout << front::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "drawstat " << drawstat::kVersion << "\n";
    return 0;
  }
  std::deque<pc::Key> script;
  if (options.keys) {
    auto keys = front::ParseKeyScript(*options.keys);
    if (auto* error = std::get_if<std::string>(&keys)) return Refuse(*error);
    script = std::get<std::deque<pc::Key>>(keys);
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
    frontEnd = front::MakeTerminalFrontEnd(options);
  }

  pc::PcOptions pcOptions;
  pcOptions.display = frontEnd->display();
  pcOptions.clock = options.clock;
  pcOptions.printer = options.printer;
  front::SoundRecorder recorder(*frontEnd);
  if (options.sound) {
    std::string error;
    if (!recorder.Open(*options.sound, error)) return Refuse(error);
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
    } catch (const std::exception& e) {
      failure = e.what();
      end.status = 1;
    }
  }

  // An output that cannot be written is an option that cannot be used.
  if (options.dump) {
    std::string error;
    if (!WriteText(*options.dump, front::DumpScreen(machine.video()), error)) {
      std::cerr << "drawstat: cannot write the screen dump: " << error << "\n";
      end.status = 2;
    }
  }
  if (options.png) {
    std::string error;
    if (!front::WritePng(*options.png, front::RenderPicture(machine.video()), error)) {
      std::cerr << "drawstat: cannot write the picture: " << error << "\n";
      end.status = 2;
    }
  }
  if (std::string error; options.sound && !recorder.Close(error)) {
    std::cerr << "drawstat: " << error << "\n";
    if (end.signal == 0) end.status = 2;
  }
  if (!failure.empty()) std::cerr << "drawstat: " << failure << "\n";
  if (!end.message.empty()) {
    // A display the program refused: the front end knows what it lacks.
    const std::string problem = frontEnd->displayProblem();
    std::cerr << "drawstat: " << (problem.empty() ? end.message : problem) << "\n";
  }
  front::signals::Uninstall();
  if (end.signal != 0) {
    std::signal(end.signal, SIG_DFL);
    std::raise(end.signal);
  }
  return end.status;
}
