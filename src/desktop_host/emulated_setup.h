// How the desktop console runs this program on the emulated desktop: the emulation knows nothing
// of the program; this set-up tells the console where it lies, what it reads and how it starts.
#pragma once

#include "desktop_host/console/desktop_console.h"

namespace lornette {

inline constexpr const char* kEmulatedImagePath = "C:\\Program Files\\Lornette\\lornette.exe";

desktop_console::ProgramSetup emulatedProgramSetup();

}  // namespace lornette
