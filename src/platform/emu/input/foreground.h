// Who may take the foreground.
#pragma once

#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

// Input of the user or injected input reached a window of this process.
void inputReached(Desktop& desktop, HWND window);

}  // namespace emu::detail
