#include "main_window/visibility.h"

#include "main_window/main_window.h"

namespace lornette {

bool onMainWindowCanClose() {
    ShowWindow(mainWindow, SW_HIDE);
    return false;
}

void toggleMainWindow() {
    ShowWindow(mainWindow, IsWindowVisible(mainWindow) ? SW_HIDE : SW_SHOW);
}

}  // namespace lornette
