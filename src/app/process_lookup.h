// Finding a running process by its executable's file name.
#pragma once

#include <string>

#include "platform/win32.h"

namespace lornette {

// The id of the first process in the platform's process list whose executable file name equals
// `exeName` up to ASCII case, passing over `skippedProcessId`; 0 when there is none.
DWORD findProcessByExeName(const std::string& exeName, DWORD skippedProcessId);

}  // namespace lornette
