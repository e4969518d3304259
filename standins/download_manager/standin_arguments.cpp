// The one place where the stand-in's two platforms differ: who splits its command line.
#include "standins/download_manager/standin_request.h"

#ifdef _WIN32
#include <cstdlib>
#else
#include "platform/emu/command_line.h"
#include "platform/win32.h"
#endif

namespace standin {

std::vector<std::string> commandLineArguments() {
#ifdef _WIN32
    // The C runtime has split the command line before WinMain, by its own rules.
    return {__argv, __argv + __argc};
#else
    return emu::splitCommandLine(GetCommandLineA());
#endif
}

}  // namespace standin
