// One top-level window as seen during one enumeration.
#pragma once

#include <string>

#include "platform/win32.h"

namespace lornette {

struct WindowRecord {
    HWND handle = nullptr;
    DWORD processId = 0;
    DWORD threadId = 0;
    std::string title;      // empty when the window has none
    std::string className;  // at most 49 bytes
};

}  // namespace lornette
