// The window tree and its bookkeeping, with no message sent: parents, siblings and Z order,
// visibility and activation, and windows that vanish.
#include <algorithm>

#include "platform/emu/windows/window_manager.h"

namespace emu::detail {

std::vector<HWND>& siblingsOf(Desktop& desktop, WindowRecord& window) {
    if (window.parent != nullptr) {
        if (WindowRecord* parent = desktop.windows.find(window.parent)) {
            return parent->children;
        }
    }
    return desktop.windows.topLevel;
}

WindowRecord* findWindowOrFail(Desktop& desktop, ThreadRecord& self, HWND window) {
    WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        self.lastError = ERROR_INVALID_WINDOW_HANDLE;
    }
    return record;
}

bool isDescendant(Desktop& desktop, HWND ancestor, HWND window) {
    for (WindowRecord* record = desktop.windows.find(window); record != nullptr && record->parent;
         record = desktop.windows.find(record->parent)) {
        if (record->parent == ancestor) {
            return true;
        }
    }
    return false;
}

HWND topLevelAncestor(Desktop& desktop, HWND window) {
    WindowRecord* record = desktop.windows.find(window);
    while (record != nullptr && record->parent != nullptr) {
        window = record->parent;
        record = desktop.windows.find(window);
    }
    return record != nullptr ? window : nullptr;
}

// The window and its descendants, parents before their children.
std::vector<HWND> subtree(Desktop& desktop, HWND root) {
    std::vector<HWND> order{root};
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (WindowRecord* record = desktop.windows.find(order[i])) {
            order.insert(order.end(), record->children.begin(), record->children.end());
        }
    }
    return order;
}

void forgetWindow(Desktop& desktop, HWND window) {
    WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return;
    }
    std::erase(siblingsOf(desktop, *record), window);
    for (auto& thread : desktop.kernel.threads) {
        std::erase_if(thread->timers, [&](const WindowTimer& t) { return t.window == window; });
        std::erase(thread->toPaint, window);
        if (thread->focus == window) {
            thread->focus = nullptr;
        }
    }
    if (desktop.input.foreground == window) {
        desktop.input.foreground = nullptr;
    }
    if (desktop.windowForgotten != nullptr) {
        desktop.windowForgotten(desktop, window);
    }
    desktop.windows.byHandle.erase(window);
}

void destroyWindowSilently(Desktop& desktop, HWND window) {
    WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return;
    }
    if (record->parent == nullptr && (record->style & WS_VISIBLE) != 0) {
        setVisible(desktop, *record, false);
    }
    const std::vector<HWND> doomed = subtree(desktop, window);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        forgetWindow(desktop, *it);
    }
}

void destroyWindowsOfThread(Desktop& desktop, const ThreadRecord& thread) {
    std::vector<HWND> owned;
    for (const auto& [handle, window] : desktop.windows.byHandle) {
        if (window.thread.get() == &thread && window.parent == nullptr) {
            owned.push_back(handle);
        }
    }
    for (HWND window : owned) {
        destroyWindowSilently(desktop, window);
    }
}

bool isVisibleChain(Desktop& desktop, HWND window) {
    for (const WindowRecord* record = desktop.windows.find(window); record != nullptr;
         record = record->parent != nullptr ? desktop.windows.find(record->parent) : nullptr) {
        if ((record->style & WS_VISIBLE) == 0) {
            return false;
        }
        if (record->parent == nullptr) {
            return true;
        }
    }
    return false;
}

void bringToTop(Desktop& desktop, HWND window) {
    WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return;
    }
    std::vector<HWND>& siblings = siblingsOf(desktop, *record);
    std::erase(siblings, window);
    siblings.insert(siblings.begin(), window);
}

void activate(Desktop& desktop, HWND window) {
    const HWND top = topLevelAncestor(desktop, window);
    if (top == nullptr) {
        return;
    }
    bringToTop(desktop, top);
    desktop.input.foreground = top;
}

void fixForegroundAfterHide(Desktop& desktop, HWND hidden) {
    if (desktop.input.foreground != hidden) {
        return;
    }
    desktop.input.foreground = nullptr;
    for (HWND top : desktop.windows.topLevel) {
        const WindowRecord* record = desktop.windows.find(top);
        if (top != hidden && (record->style & WS_VISIBLE) != 0 &&
            (record->style & WS_MINIMIZE) == 0) {
            desktop.input.foreground = top;
            return;
        }
    }
}

void setVisible(Desktop& desktop, WindowRecord& window, bool visible) {
    const bool wasVisible = (window.style & WS_VISIBLE) != 0;
    if (visible == wasVisible) {
        return;
    }
    if (visible) {
        window.style |= WS_VISIBLE;
    } else {
        window.style &= ~static_cast<DWORD>(WS_VISIBLE);
        fixForegroundAfterHide(desktop, window.handle);
    }
    if (window.parent == nullptr) {
        using Kind = emu::control::DesktopEvent::Kind;
        desktop.emit(
            {visible ? Kind::WindowShown : Kind::WindowHidden, window.handle, 0, 0, "", ""});
    }
}

}  // namespace emu::detail
