// What a window shows: visibility, minimised state, Z order, position and focus.
#include <algorithm>
#include <cstring>

#include "platform/emu/clock/clock.h"
#include "platform/emu/windows/messaging.h"
#include "platform/emu/windows/window_manager.h"

using namespace emu::detail;

namespace {

enum class Activation { None, Activate };

struct ShowEffect {
    bool visible;
    std::optional<bool> minimised;
    Activation activation;
};

ShowEffect showEffect(int command) {
    switch (command) {
        case SW_HIDE:
            return {false, std::nullopt, Activation::None};
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            return {true, false, Activation::Activate};
        case SW_SHOWNOACTIVATE:
            return {true, false, Activation::None};
        case SW_SHOWMINIMIZED:
            return {true, true, Activation::Activate};
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            return {true, true, Activation::None};
        case SW_SHOWNA:
            return {true, std::nullopt, Activation::None};
        case SW_SHOW:
        case SW_SHOWMAXIMIZED:
        default:
            return {true, std::nullopt, Activation::Activate};
    }
}

BOOL showOnOwnerThread(Lock& lock, HWND window, int command) {
    Desktop& desktop = Desktop::instance();
    WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return FALSE;
    }
    const bool wasVisible = (record->style & WS_VISIBLE) != 0;
    const ShowEffect effect = showEffect(command);
    if (effect.visible != wasVisible) {
        callProcedure(lock, record->procedure, window, WM_SHOWWINDOW, effect.visible ? TRUE : FALSE,
                      0);
        record = desktop.windows.find(window);
        if (record == nullptr) {
            return wasVisible;
        }
    }
    if (effect.minimised) {
        if (*effect.minimised) {
            record->style |= WS_MINIMIZE;
        } else {
            record->style &= ~static_cast<DWORD>(WS_MINIMIZE);
        }
    }
    setVisible(desktop, *record, effect.visible);
    if (record->parent == nullptr) {
        if (effect.activation == Activation::Activate) {
            activate(desktop, window);
        } else if ((record->style & WS_MINIMIZE) != 0) {
            fixForegroundAfterHide(desktop, window);
        }
    }
    desktop.notifyObservers();
    return wasVisible ? TRUE : FALSE;
}

}  // namespace

BOOL ShowWindow(HWND window, int command) {
    Lock lock = lockDesktop();
    if (Desktop::instance().windows.find(window) == nullptr) {
        return FALSE;
    }
    return static_cast<BOOL>(runOnWindowThread(lock, window, [window, command]() -> LRESULT {
        Lock inner = lockDesktop();
        return showOnOwnerThread(inner, window, command);
    }));
}

BOOL IsWindowVisible(HWND window) {
    Lock lock = lockDesktop();
    return isVisibleChain(Desktop::instance(), window) ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) {
    Lock lock = lockDesktop();
    const WindowRecord* record = Desktop::instance().windows.find(window);
    return record != nullptr && (record->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL OpenIcon(HWND window) {
    if (!IsWindow(window)) {
        return FALSE;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    return TRUE;
}

namespace {

void placeInZOrder(Desktop& desktop, WindowRecord& record, HWND insertAfter) {
    std::vector<HWND>& siblings = siblingsOf(desktop, record);
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) {
        bringToTop(desktop, record.handle);
        return;
    }
    std::erase(siblings, record.handle);
    const auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
    if (insertAfter == HWND_BOTTOM || after == siblings.end()) {
        siblings.push_back(record.handle);
    } else {
        siblings.insert(after + 1, record.handle);
    }
}

LRESULT setPositionOnOwnerThread(HWND window, HWND insertAfter, int x, int y, int width, int height,
                                 UINT flags) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return FALSE;
    }
    if ((flags & SWP_NOMOVE) == 0) {
        const LONG w = record->rect.right - record->rect.left;
        const LONG h = record->rect.bottom - record->rect.top;
        record->rect = {x, y, x + w, y + h};
    }
    if ((flags & SWP_NOSIZE) == 0) {
        record->rect.right = record->rect.left + width;
        record->rect.bottom = record->rect.top + height;
    }
    if ((flags & SWP_NOZORDER) == 0) {
        placeInZOrder(desktop, *record, insertAfter);
    }
    if ((flags & SWP_SHOWWINDOW) != 0) {
        setVisible(desktop, *record, true);
    }
    if ((flags & SWP_HIDEWINDOW) != 0) {
        setVisible(desktop, *record, false);
    }
    if ((flags & SWP_NOACTIVATE) == 0 && record->parent == nullptr) {
        activate(desktop, window);
    }
    desktop.notifyObservers();
    return TRUE;
}

}  // namespace

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    Lock lock = lockDesktop();
    if (Desktop::instance().windows.find(window) == nullptr) {
        return FALSE;
    }
    return static_cast<BOOL>(runOnWindowThread(lock, window, [=]() -> LRESULT {
        return setPositionOnOwnerThread(window, insertAfter, x, y, width, height, flags);
    }));
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND SetFocus(HWND window) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const HWND previous = self.focus;
    if (window == nullptr || desktop.windows.find(window) != nullptr) {
        self.focus = window;
    }
    return previous;
}

HWND GetFocus() {
    Lock lock = lockDesktop();
    return Desktop::instance().currentThread(lock).focus;
}
