/*
 * Runs the whole program and turns the ProgramEnd it throws into a status for tests.
 */
#include "support/program_run.h"

#include "pc/errors.h"
#include "shell/program.h"

namespace testing_support {

int RunProgramOn(HeadlessPc& machine) {
  (void)machine;
  try {
    drawstat::RunProgram();
  } catch (const pc::ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace testing_support
