// Dialogs: the default procedure of the dialog class and the dialog manager's keyboard rules.
#pragma once

#include "platform/emu/api/windows_api.h"

namespace emu::detail {

// The "#32770" class procedure: answers DM_GETDEFID with the first BS_DEFPUSHBUTTON child, and
// leaves everything else to the default window procedure.
LRESULT CALLBACK defaultDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The top-level dialog ("#32770") that holds the window or is the window; none otherwise.
HWND dialogAround(HWND window);

// One pass of a message loop that gives the dialog manager its turn for dialogs.
void dispatchThroughDialogManager(const MSG& message);

}  // namespace emu::detail
