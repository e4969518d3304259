// Where CreateProcessA finds the executable file of a new process.
#pragma once

#include <string>
#include <string_view>

#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

struct FoundExecutable {
    std::string windowsPath;
    std::string hostPath;
    DWORD error = ERROR_SUCCESS;  // when nothing was found: why, as GetLastError tells it
};

// The executable named by the first token of a command line: between quotation marks when it
// starts with one; otherwise the shortest prefix ending before a blank that names an existing
// file. ".exe" is added to a name without an extension; a bare name is looked for in the
// parent's image folder, its current directory, the system folders and the folders of PATH.
FoundExecutable findCommandLineExecutable(Desktop& desktop, const ProcessRecord& parent,
                                          std::string_view commandLine);

// The executable named exactly, as the separate application name of CreateProcessA names it.
FoundExecutable findNamedExecutable(Desktop& desktop, const ProcessRecord& parent,
                                    std::string_view name);

}  // namespace emu::detail
