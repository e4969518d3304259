// Showing and hiding the main window.
#pragma once

#include "platform/win32.h"

namespace lornette {

// The answer to a close request (the close box, the system menu's Close, Alt+F4, Esc): the window
// is hidden and stays; the answer is always no. The end of the session is no such request.
bool onMainWindowCanClose(HWND mainWindow);
// Shows the window when hidden and hides it when shown; a minimised window counts as shown.
void toggleMainWindow(HWND mainWindow);

}  // namespace lornette
