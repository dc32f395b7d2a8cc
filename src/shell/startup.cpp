#include <new>
#include <stdexcept>
#include <string>

#include "data/data_files.h"
#include "data/winning_import.h"
#include "graphics/adapter_detect.h"
#include "graphics/logo_quick_pick.h"
#include "lowlevel/screen_buffers.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/error_trap.h"
#include "runtime/program_start.h"
#include "runtime/random.h"
#include "runtime/shared_state.h"
#include "runtime/version.h"
#include "shell/program.h"

namespace drawstat {

namespace {
// The DOS words on the screen; `plain` goes to standard error after the
// end. A refusal is a failure to a script, as the error trap's end is.
[[noreturn]] void Refuse(const char* message, const char* plain) {
  pc::Machine().console().PrintLine(message);
  throw pc::ProgramEnd{pc::ProgramEnd::kFailed, 0, plain};
}

void StartUp() {
  pc::Pc& m = pc::Machine();
  RemoveStaleRewrites();
  ScreenSetup();
  Randomize(m.clock().SecondsSinceMidnight());
  DisplayClass = DetectAdapter().code;
  if (DisplayClass < 3)
    Refuse("Sorry, but you must have a CGA, EGA or VGA display active to run Program.",
           "the display cannot show colours; run drawstat on a colour display");
  int16_t status = 0;
  ScreenBufferInit(25, 80, status);
  if (status != 0)
    Refuse("Sorry, insufficient memory to run Program.",
           "there is not enough memory for the screen buffers; close other programs and try again");
  LogoQuickPick();
  ImportWinningNumbers();
}
}  // namespace

void RunProgram() {
  ResetProgramState();
  VersionText = kVersion;
  // The error trap: every failure from here on ends up in ErrorTrap.
  int16_t kind = 0;
  std::string detail;
  try {
    StartUp();
    MainMenuLoop();
  } catch (const pc::Failure& failure) {
    kind = failure.kind();
    detail = failure.what();
  } catch (const std::bad_alloc&) {
    kind = pc::kOutOfMemory;
    detail = "not enough memory for the program; close other programs, or allow it more (ulimit -v)";
  } catch (const std::length_error& e) {
    kind = pc::kOutOfStringSpace;
    detail = e.what();
  } catch (const std::exception& e) {
    kind = pc::kInternalError;
    detail = std::string("internal error: ") + e.what();
  }
  ErrorTrap(kind, detail);
  ErrorExit(detail);  // ErrorTrap returns only for printer faults, which never unwind this far
}

}  // namespace drawstat
