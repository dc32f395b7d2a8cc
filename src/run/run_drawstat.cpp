#include "run/run_drawstat.h"

#include <csignal>
#include <deque>
#include <new>
#include <tuple>

#include "front/common/key_script.h"
#include "front/common/output_target.h"
#include "front/common/screen_dump.h"
#include "front/common/signals.h"
#include "front/common/sound_recorder.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "pc/program_folder.h"
#include "runtime/version.h"
#include "shell/program.h"

namespace drawstat {

namespace {

// How the program ended, and what failed that it did not expect.
struct Ending {
  pc::ProgramEnd end;
  std::string failure;
};

// The program on the PC, presented by `frontEnd`.
Ending RunProgramOn(pc::Pc& machine, front::FrontEnd& frontEnd) {
  Ending ending;
  // The display is given back however the run ends, also on an exception
  // that nothing here expects.
  struct Restore {
    front::FrontEnd& frontEnd;
    ~Restore() { frontEnd.Finish(); }
  } restore{frontEnd};
  frontEnd.Attach(machine.video());
  try {
    RunProgram();
  } catch (const pc::ProgramEnd& e) {
    ending.end = e;
  } catch (const std::bad_alloc&) {
    throw;  // said once the display is given back
  } catch (const std::exception& e) {
    ending.failure = e.what();
    ending.end.status = 1;
  }
  return ending;
}

int Run(int argc, const char* const* argv, const FrontEndChoice& choose, Teller& teller) {
  auto parsed = front::ParseOptions(argc, argv);
  if (auto* error = std::get_if<std::string>(&parsed)) return teller.Say(*error, true), 2;
  const front::Options& options = std::get<front::Options>(parsed);
  for (auto [asked, text, what] :
       {std::tuple{options.help, std::string(front::UsageText()), "the help"},
        std::tuple{options.version, std::string("drawstat ") + kVersion + "\n", "the version"}}) {
    if (!asked) continue;
    const std::string why = teller.Answer(text, what);
    if (!why.empty()) teller.Say(why);
    return why.empty() ? 0 : 2;
  }
  std::deque<pc::Key> script;
  if (options.keys) {
    auto keys = front::ParseKeyScript(*options.keys);
    if (auto* error = std::get_if<std::string>(&keys)) return teller.Say(*error, true), 2;
    script = std::get<std::deque<pc::Key>>(keys);
  }

  // The outputs are looked at before anything runs: one that can never be
  // written is refused at once, and none can hold the end of the run up.
  front::OutputTarget dumpFile, pictureFile;
  for (auto [target, path, what] : {std::tuple{&dumpFile, &options.dump, "the screen dump"},
                                    std::tuple{&pictureFile, &options.png, "the picture"}}) {
    if (!*path) continue;
    if (const std::string why = target->Open(**path); !why.empty())
      return teller.Say(std::string("cannot write ") + what + ": " + why), 2;
  }
  FrontEndOrRefusal chosen = choose(options);
  if (auto* refusal = std::get_if<Refusal>(&chosen)) return teller.Say(refusal->message, refusal->aboutOptions), 2;
  front::FrontEnd& frontEnd = *std::get<std::unique_ptr<front::FrontEnd>>(chosen);

  // After the display's refusals, so that a refused run makes no folder;
  // said before the front end takes the terminal (at Attach).
  const pc::ProgramFolder folder = pc::ChooseProgramFolder(pc::RequestOfThisProcess(options.folder));
  if (!folder.error.empty()) return teller.Say(folder.error, true), 2;
  if (!folder.notice.empty()) teller.Say(folder.notice);

  pc::PcOptions pcOptions;
  pcOptions.display = frontEnd.display();
  pcOptions.directory = folder.directory;
  pcOptions.installedCopy = folder.copy;
  pcOptions.clock = options.clock;
  pcOptions.printer = options.printer;
  front::SoundRecorder recorder(frontEnd);
  if (options.sound) {
    std::string error;
    if (!recorder.Open(*options.sound, error)) return teller.Say(error), 2;
  }
  pc::Pc machine(options.sound ? static_cast<pc::Host&>(recorder) : frontEnd, pcOptions);
  pc::MachineScope scope(machine);
  machine.keyboard().SetScript(std::move(script));

  // Interrupted or terminated, any run ends in order (see signals.h).
  front::signals::Install();
  auto [end, failure] = RunProgramOn(machine, frontEnd);

  // An output that cannot be written is an option that cannot be used.
  if (options.dump) {
    if (const std::string why = dumpFile.Write(front::DumpScreen(machine.video())); !why.empty()) {
      teller.Say("cannot write the screen dump: " + why);
      end.status = 2;
    }
  }
  if (options.png) {
    const std::string png = front::EncodePng(front::RenderPicture(machine.video()));
    if (const std::string why = png.empty() ? *options.png + ": the PNG could not be made" : pictureFile.Write(png);
        !why.empty()) {
      teller.Say("cannot write the picture: " + why);
      end.status = 2;
    }
  }
  if (std::string error; options.sound && !recorder.Close(error)) {
    teller.Say(error);
    if (end.signal == 0) end.status = 2;
  }
  // Keys typed into a terminal end only when it has gone away.
  if (end.status == pc::ProgramEnd::kKeysRanOut && end.message.empty() && options.display == front::Display::kTerminal)
    end.message = "standard input ended while the program waited for a key";
  if (!failure.empty()) teller.Say(failure);
  if (!end.message.empty()) {
    // A display the program refused: the front end knows what it lacks.
    const std::string problem = frontEnd.displayProblem();
    teller.Say(problem.empty() ? end.message : problem);
  }
  if (const std::string note = frontEnd.endNote(); !note.empty()) teller.Say(note);
  front::signals::Uninstall();
  if (end.signal != 0) {
    std::signal(end.signal, SIG_DFL);
    std::raise(end.signal);
  }
  return end.status;
}

}  // namespace

int RunDrawstat(int argc, const char* const* argv, const FrontEndChoice& choose, Teller& teller) {
  try {
    return Run(argc, argv, choose, teller);
  } catch (const std::bad_alloc&) {
    // Outside the program's own error trap: setting up, or the outputs at the end.
    teller.Say("not enough memory to run; close other programs, or allow it more (ulimit -v)");
    return 1;
  }
}

}  // namespace drawstat
