#include "automation/synthetic_input.h"

#include <algorithm>
#include <optional>

namespace lornette {

namespace {

constexpr DWORD kLeftPressAndRelease = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP;

// The screen point of (x, y) in the window's client area, or on the screen with no window; none
// when the window does not exist.
std::optional<POINT> screenPoint(HWND window, int x, int y) {
    POINT origin{0, 0};
    if (window != nullptr && !ClientToScreen(window, &origin)) {
        return std::nullopt;
    }
    return POINT{origin.x + x, origin.y + y};
}

// The value kept within the `length` coordinates that start at `first`.
LONG clampedInto(LONG value, int first, int length) {
    return std::clamp(value, static_cast<LONG>(first),
                      static_cast<LONG>(first + std::max(length, 1) - 1));
}

// Where SetCursorPos puts the cursor for this point. Nothing here confines the cursor, so the
// system keeps it on the virtual screen, the bounding rectangle of all display monitors.
POINT clampedToVirtualScreen(POINT point) {
    return POINT{clampedInto(point.x, GetSystemMetrics(SM_XVIRTUALSCREEN),
                             GetSystemMetrics(SM_CXVIRTUALSCREEN)),
                 clampedInto(point.y, GetSystemMetrics(SM_YVIRTUALSCREEN),
                             GetSystemMetrics(SM_CYVIRTUALSCREEN))};
}

UINT keyMessageOf(KeyMessage kind, bool systemKey) {
    switch (kind) {
        case KeyMessage::Down:
            return systemKey ? WM_SYSKEYDOWN : WM_KEYDOWN;
        case KeyMessage::Up:
            return systemKey ? WM_SYSKEYUP : WM_KEYUP;
        case KeyMessage::Character:
            break;
    }
    return WM_CHAR;
}

}  // namespace

bool bringToForeground(HWND window) {
    return SetForegroundWindow(window) != FALSE;
}

POINT cursorPoint() {
    POINT point{0, 0};
    GetCursorPos(&point);
    return point;
}

void moveCursor(HWND window, int x, int y) {
    if (const auto point = screenPoint(window, x, y)) {
        SetCursorPos(point->x, point->y);
    }
}

void clickAt(HWND window, int x, int y) {
    const auto target = screenPoint(window, x, y);
    if (!target) {
        return;
    }
    const POINT saved = cursorPoint();
    SetCursorPos(target->x, target->y);
    // The offsets are ignored: neither the move nor the absolute flag is given.
    mouse_event(kLeftPressAndRelease, static_cast<DWORD>(x), static_cast<DWORD>(y), 0, 0);
    moveCursor(nullptr, saved.x, saved.y);
}

bool clickWouldLandOn(HWND window, int x, int y) {
    if (IsWindow(window) == FALSE || IsWindowVisible(window) == FALSE) {
        return false;
    }
    const auto target = screenPoint(window, x, y);
    return target && WindowFromPoint(clampedToVirtualScreen(*target)) == window;
}

void postKey(HWND window, WPARAM virtualKey, KeyMessage kind, bool systemKey) {
    PostMessageA(window, keyMessageOf(kind, systemKey), virtualKey, 0);
}

}  // namespace lornette
