// Real host programs started from the emulated desktop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

// Whether the host may run the file as a program.
bool isHostExecutable(const std::string& hostPath);

// Starts the host program with these arguments (the first is its name) in `hostFolder` when that
// exists, with no standard input or output and none of the desktop's open files. The process
// record ends, with the program's exit code, when the program exits; ending the record first ends
// the program. False when the host could not start it.
bool startHostProgram(Desktop& desktop, const std::shared_ptr<ProcessRecord>& process,
                      const std::string& hostPath, const std::vector<std::string>& arguments,
                      const std::string& hostFolder);

}  // namespace emu::detail
