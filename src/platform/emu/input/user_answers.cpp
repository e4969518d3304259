// The user's answers to menus and message boxes: each is input that reaches the window's process.
#include <algorithm>

#include "platform/emu/input/foreground.h"

using namespace emu::detail;

namespace emu::control {

bool chooseMenuItem(const std::string& text) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const auto& tracked = desktop.windows.trackedMenu;
    if (!tracked || tracked->closed) {
        return false;
    }
    const auto item = std::find_if(
        tracked->items.begin(), tracked->items.end(),
        [&](const MenuItem& i) { return (i.flags & MF_SEPARATOR) == 0 && i.text == text; });
    if (item == tracked->items.end()) {
        return false;
    }
    tracked->chosen = item->id;
    tracked->closed = true;
    inputReached(desktop, tracked->owner);
    desktop.wake(*tracked->tracker);
    return true;
}

void dismissMenu() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (desktop.windows.trackedMenu) {
        desktop.windows.trackedMenu->closed = true;
        inputReached(desktop, desktop.windows.trackedMenu->owner);
        desktop.wake(*desktop.windows.trackedMenu->tracker);
    }
}

void answerMessageBox(HWND box, int button) {
    {
        Lock lock = lockDesktop();
        inputReached(Desktop::instance(), box);
    }
    PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(MAKELONG(button, BN_CLICKED)), 0);
}

}  // namespace emu::control
