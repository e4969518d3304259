// The end of the program.
#pragma once

#include "app/program_state.h"

namespace lornette {

// Takes the main window down, cleans up and ends the process with `exitCode`; on the GUI thread.
[[noreturn]] void endProgram(ProgramState& state, int exitCode);

// Frees what lives for the whole program: the download manager's path and the tray icon, which
// deletes the icon. Running it twice does no harm.
void cleanUpAtEnd(ProgramState& state);

}  // namespace lornette
