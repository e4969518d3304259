// The mouse cursor and synthetic mouse input.
#include <algorithm>

#include "platform/emu/clock/clock.h"
#include "platform/emu/input/foreground.h"
#include "platform/emu/windows/messaging.h"
#include "platform/emu/windows/window_manager.h"

using namespace emu::detail;

namespace emu::detail {

namespace {

bool contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

// A child is confined to its parent's client area, so a point outside it, on the parent's frame
// or caption, belongs to the parent whatever children reach there. Hidden and disabled children
// are passed over: a point on a disabled control stays with the window beneath it.
HWND deepestChildAt(Desktop& desktop, HWND window, POINT point) {
    if (!contains(clientRectOnScreen(desktop, window), point)) {
        return window;
    }
    for (HWND child : desktop.windows.find(window)->children) {
        const DWORD style = desktop.windows.find(child)->style;
        if ((style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE &&
            contains(windowRectOnScreen(desktop, child), point)) {
            return deepestChildAt(desktop, child, point);
        }
    }
    return window;
}

}  // namespace

// A disabled top-level window still covers what lies beneath it, but is not retrieved.
HWND windowAt(Desktop& desktop, POINT point) {
    for (HWND top : desktop.windows.topLevel) {
        const WindowRecord* record = desktop.windows.find(top);
        if ((record->style & WS_VISIBLE) != 0 && (record->style & WS_MINIMIZE) == 0 &&
            contains(windowRectOnScreen(desktop, top), point)) {
            return (record->style & WS_DISABLED) != 0 ? nullptr
                                                      : deepestChildAt(desktop, top, point);
        }
    }
    return nullptr;
}

}  // namespace emu::detail

namespace {

// Where on the window the point lies, as the default hit test would say.
WPARAM hitTest(Desktop& desktop, HWND window, POINT point) {
    const WindowRecord* record = desktop.windows.find(window);
    const RECT client = clientRectOnScreen(desktop, window);
    if (contains(client, point)) {
        return HTCLIENT;
    }
    const RECT outer = windowRectOnScreen(desktop, window);
    const Frame frame = frameOf(record->style, record->exStyle);
    const bool inCaption = frame.caption > 0 && point.y >= outer.top + frame.border &&
                           point.y < outer.top + frame.border + frame.caption;
    if (!inCaption) {
        return HTBORDER;
    }
    const bool onCloseBox =
        (record->style & WS_SYSMENU) != 0 && point.x >= outer.right - frame.border - frame.caption;
    return onCloseBox ? HTCLOSE : HTCAPTION;
}

constexpr WPARAM kRightButtonHeld = 0x0002;  // MK_RBUTTON
// A press of the same button on the same window and part of it (client area or not), no later
// than the double-click time after the last press and within the rectangle centred on it.
bool makesDoubleClick(const InputState& input, const ButtonPress& press) {
    if (!input.lastPress) {
        return false;
    }
    const ButtonPress& first = *input.lastPress;
    const RECT around{first.at.x - kDoubleClickWidth / 2, first.at.y - kDoubleClickHeight / 2,
                      first.at.x + kDoubleClickWidth / 2, first.at.y + kDoubleClickHeight / 2};
    return first.right == press.right && first.window == press.window &&
           first.inClientArea == press.inClientArea &&
           press.time - first.time <= kDoubleClickTime && contains(around, press.at);
}

UINT buttonMessage(bool right, bool down, bool doubleClick, bool inClientArea) {
    if (inClientArea) {
        if (!down) {
            return right ? WM_RBUTTONUP : WM_LBUTTONUP;
        }
        if (doubleClick) {
            return right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
        }
        return right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    }
    if (!down) {
        return right ? WM_NCRBUTTONUP : WM_NCLBUTTONUP;
    }
    if (doubleClick) {
        return right ? WM_NCRBUTTONDBLCLK : WM_NCLBUTTONDBLCLK;
    }
    return right ? WM_NCRBUTTONDOWN : WM_NCLBUTTONDOWN;
}

// Posts the button message of one press or release to the window under the cursor. A second
// press soon after the first becomes a double click: in the client area only for a window whose
// class asks for double clicks (CS_DBLCLKS), outside it for every window.
void deliverButton(Desktop& desktop, HWND target, POINT at, bool down, bool right = false) {
    WindowRecord* record = desktop.windows.find(target);
    const WPARAM hit = hitTest(desktop, target, at);
    const bool inClientArea = hit == HTCLIENT;
    MSG message{target, 0, 0, 0, tickCount(desktop), at};
    bool doubleClick = false;
    if (down) {
        const ButtonPress press{right, target, inClientArea, at, message.time};
        doubleClick = makesDoubleClick(desktop.input, press);
        desktop.input.lastPress = doubleClick ? std::nullopt : std::optional(press);
    }
    const bool classTakesDoubleClicks = (record->windowClass->style & CS_DBLCLKS) != 0;
    message.message = buttonMessage(
        right, down, doubleClick && (classTakesDoubleClicks || !inClientArea), inClientArea);
    if (inClientArea) {
        const RECT client = clientRectOnScreen(desktop, target);
        message.wParam = !down ? 0 : right ? kRightButtonHeld : MK_LBUTTON;
        message.lParam = MAKELPARAM(at.x - client.left, at.y - client.top);
    } else {
        message.wParam = hit;
        message.lParam = MAKELPARAM(at.x, at.y);
    }
    postToThread(desktop, *record->thread, message, QS_MOUSEBUTTON);
}

}  // namespace

BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        return FALSE;
    }
    Lock lock = lockDesktop();
    *point = Desktop::instance().input.cursor;
    return TRUE;
}

// The cursor stays on the virtual screen, which is the one screen here, as on a real desktop where
// nothing confines it.
BOOL SetCursorPos(int x, int y) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    desktop.input.cursor.x = std::clamp(x, 0, desktop.input.screenWidth - 1);
    desktop.input.cursor.y = std::clamp(y, 0, desktop.input.screenHeight - 1);
    return TRUE;
}

HWND WindowFromPoint(POINT point) {
    Lock lock = lockDesktop();
    return windowAt(Desktop::instance(), point);
}

// Only left-button presses and releases at the cursor are emulated; they go to the window under
// the cursor like real input.
void mouse_event(DWORD flags, DWORD, DWORD, DWORD, ULONG_PTR) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const POINT at = desktop.input.cursor;
    const HWND target = windowAt(desktop, at);
    desktop.input.injectedInput.push_back({flags, at, target, tickCount(desktop)});
    inputReached(desktop, target);
    if (target == nullptr || desktop.windows.find(target)->thread->ended) {
        return;
    }
    if ((flags & MOUSEEVENTF_LEFTDOWN) != 0) {
        deliverButton(desktop, target, at, true);
    }
    if ((flags & MOUSEEVENTF_LEFTUP) != 0) {
        deliverButton(desktop, target, at, false);
    }
}

namespace {

// The window the user's mouse input at the cursor reaches, or null when there is none or its
// thread has ended.
HWND userInputTarget(Desktop& desktop, POINT cursor) {
    const HWND target = windowAt(desktop, cursor);
    inputReached(desktop, target);
    return target == nullptr || desktop.windows.find(target)->thread->ended ? nullptr : target;
}

}  // namespace

void emu::control::userClick(POINT at, MouseButton button) {
    SetCursorPos(at.x, at.y);
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const POINT cursor = desktop.input.cursor;
    const HWND target = userInputTarget(desktop, cursor);
    if (target == nullptr) {
        return;
    }
    const bool right = button == MouseButton::Right;
    deliverButton(desktop, target, cursor, true, right);
    deliverButton(desktop, target, cursor, false, right);
}

// Only moves over a client area are emulated: the window there gets WM_MOUSEMOVE at the new point.
void emu::control::userHover(POINT at) {
    SetCursorPos(at.x, at.y);
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const POINT cursor = desktop.input.cursor;
    const HWND target = userInputTarget(desktop, cursor);
    if (target == nullptr || hitTest(desktop, target, cursor) != HTCLIENT) {
        return;
    }
    const RECT client = clientRectOnScreen(desktop, target);
    const MSG move{target,
                   WM_MOUSEMOVE,
                   0,
                   MAKELPARAM(cursor.x - client.left, cursor.y - client.top),
                   tickCount(desktop),
                   cursor};
    postToThread(desktop, *desktop.windows.find(target)->thread, move, QS_MOUSEMOVE);
}

UINT GetDoubleClickTime() {
    return kDoubleClickTime;
}

namespace emu::control {

void setScreenSize(int width, int height) {
    Lock lock = lockDesktop();
    Desktop::instance().input.screenWidth = width;
    Desktop::instance().input.screenHeight = height;
}

std::vector<InjectedInput> injectedInput() {
    Lock lock = lockDesktop();
    return Desktop::instance().input.injectedInput;
}

}  // namespace emu::control
