#include "main_window/visibility.h"

namespace lornette {

bool onMainWindowCanClose(HWND mainWindow) {
    ShowWindow(mainWindow, SW_HIDE);
    return false;
}

void toggleMainWindow(HWND mainWindow) {
    ShowWindow(mainWindow, IsWindowVisible(mainWindow) ? SW_HIDE : SW_SHOW);
}

}  // namespace lornette
