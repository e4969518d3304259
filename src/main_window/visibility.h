// Showing and hiding the main window.
#pragma once

namespace lornette {

// The answer to a close request: the window is hidden and stays; the answer is always no.
bool onMainWindowCanClose();
// Shows the window when hidden and hides it when shown; a minimised window counts as shown.
void toggleMainWindow();

}  // namespace lornette
