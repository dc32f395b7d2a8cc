#pragma once
// The program: start-up, then the main menu loop until the program ends.

namespace drawstat {

// Runs the program on the installed PC. Never returns: the end of the
// program is a pc::ProgramEnd.
[[noreturn]] void RunProgram();
[[noreturn]] void MainMenuLoop();
[[noreturn]] void QuitProgram();

}  // namespace drawstat
