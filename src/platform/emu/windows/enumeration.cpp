// Enumeration of windows and the window search.
#include <algorithm>

#include "platform/emu/windows/window_manager.h"

using namespace emu::detail;

namespace {

std::vector<HWND> snapshotChildren(HWND parent) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (parent == nullptr) {
        return desktop.windows.topLevel;
    }
    const WindowRecord* record = desktop.windows.find(parent);
    return record != nullptr ? record->children : std::vector<HWND>{};
}

}  // namespace

BOOL EnumWindows(WNDENUMPROC callback, LPARAM context) {
    if (callback == nullptr) {
        return FALSE;
    }
    for (HWND window : snapshotChildren(nullptr)) {
        if (IsWindow(window) && !callback(window, context)) {
            break;
        }
    }
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM context) {
    if (callback == nullptr) {
        return FALSE;
    }
    for (HWND child : snapshotChildren(parent)) {
        if (!IsWindow(child)) {
            continue;
        }
        if (!callback(child, context)) {
            return FALSE;
        }
        EnumChildWindows(child, callback, context);
    }
    return TRUE;
}

HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    std::vector<HWND>* candidates = &desktop.windows.topLevel;
    if (parent != nullptr) {
        WindowRecord* record = findWindowOrFail(desktop, self, parent);
        if (record == nullptr) {
            return nullptr;
        }
        candidates = &record->children;
    }
    auto start = candidates->begin();
    if (childAfter != nullptr) {
        start = std::find(candidates->begin(), candidates->end(), childAfter);
        if (start == candidates->end()) {
            self.lastError = ERROR_INVALID_WINDOW_HANDLE;
            return nullptr;
        }
        ++start;
    }
    for (auto it = start; it != candidates->end(); ++it) {
        const WindowRecord* record = desktop.windows.find(*it);
        if (className != nullptr && !equalIgnoringCase(record->windowClass->name, className)) {
            continue;
        }
        if (windowName != nullptr && !equalIgnoringCase(record->text, windowName)) {
            continue;
        }
        return *it;
    }
    self.lastError = ERROR_FILE_NOT_FOUND;
    return nullptr;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    return FindWindowExA(nullptr, nullptr, className, windowName);
}

HWND GetWindow(HWND window, UINT relation) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return nullptr;
    }
    if (relation == GW_CHILD) {
        return record->children.empty() ? nullptr : record->children.front();
    }
    if (relation == GW_OWNER) {
        return record->owner;
    }
    const std::vector<HWND>& siblings = siblingsOf(desktop, *record);
    const auto at = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            return at + 1 != siblings.end() ? *(at + 1) : nullptr;
        case GW_HWNDPREV:
            return at != siblings.begin() ? *(at - 1) : nullptr;
        default:
            return nullptr;
    }
}
