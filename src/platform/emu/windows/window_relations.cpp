// The calls that ask about a window's place in the tree: whether it is one, its parent, its
// children and the dialog items.
#include "platform/emu/windows/window_manager.h"

using namespace emu::detail;

BOOL IsWindow(HWND window) {
    Lock lock = lockDesktop();
    return Desktop::instance().windows.find(window) != nullptr;
}

HWND GetParent(HWND window) {
    Lock lock = lockDesktop();
    const WindowRecord* record = Desktop::instance().windows.find(window);
    if (record == nullptr) {
        return nullptr;
    }
    if (record->parent != nullptr) {
        return record->parent;
    }
    return (record->style & WS_POPUP) != 0 ? record->owner : nullptr;
}

BOOL IsChild(HWND parent, HWND window) {
    Lock lock = lockDesktop();
    return isDescendant(Desktop::instance(), parent, window);
}

HWND GetDlgItem(HWND dialog, int id) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const WindowRecord* record = desktop.windows.find(dialog);
    if (record == nullptr) {
        return nullptr;
    }
    for (HWND child : record->children) {
        if (desktop.windows.find(child)->id == id) {
            return child;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    Lock lock = lockDesktop();
    const WindowRecord* record = Desktop::instance().windows.find(window);
    return record != nullptr && record->parent != nullptr ? static_cast<int>(record->id) : 0;
}
