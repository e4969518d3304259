// Invalidation and validation of windows, InvalidateRect and UpdateWindow.
#include "platform/emu/windows/painting.h"

#include <algorithm>

#include "platform/emu/windows/messaging.h"
#include "platform/emu/windows/window_manager.h"

namespace emu::detail {

void invalidate(Desktop& desktop, HWND window) {
    WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr || !isVisibleChain(desktop, window)) {
        return;
    }
    ThreadRecord& thread = *record->thread;
    if (std::find(thread.toPaint.begin(), thread.toPaint.end(), window) == thread.toPaint.end()) {
        thread.toPaint.push_back(window);
        thread.newMessages |= QS_PAINT;
        desktop.wake(thread);
    }
}

void validate(Desktop& desktop, HWND window) {
    if (WindowRecord* record = desktop.windows.find(window)) {
        std::erase(record->thread->toPaint, window);
    }
}

bool needsPaint(const Desktop& desktop, HWND window) {
    const auto found = desktop.windows.byHandle.find(window);
    if (found == desktop.windows.byHandle.end()) {
        return false;
    }
    const auto& toPaint = found->second.thread->toPaint;
    return std::find(toPaint.begin(), toPaint.end(), window) != toPaint.end();
}

void validateWindow(HWND window) {
    Lock lock = lockDesktop();
    validate(Desktop::instance(), window);
}

}  // namespace emu::detail

using namespace emu::detail;

// The whole window is invalidated whatever the rectangle: the desktop keeps no regions.
BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (desktop.windows.find(window) == nullptr) {
        return FALSE;
    }
    invalidate(desktop, window);
    return TRUE;
}

// Sends WM_PAINT straight to the window's procedure when it has something to repaint.
BOOL UpdateWindow(HWND window) {
    {
        Desktop& desktop = Desktop::instance();
        Lock lock = lockDesktop();
        if (desktop.windows.find(window) == nullptr) {
            return FALSE;
        }
        if (!needsPaint(desktop, window)) {
            return TRUE;
        }
    }
    SendMessageA(window, WM_PAINT, 0, 0);
    return TRUE;
}
