// Where a window is: its frame, its outer and client rectangles on the screen, coordinate
// conversions and the system metrics they rest on.
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/emu/windows/window_manager.h"

using namespace emu::detail;

namespace emu::detail {

namespace {

constexpr int kCaptionHeight = 19;
constexpr int kDialogFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kThinBorder = 1;
constexpr int kClientEdge = 2;

}  // namespace

Frame frameOf(DWORD style, DWORD exStyle) {
    Frame frame;
    if ((style & WS_THICKFRAME) != 0) {
        frame.border = kSizingFrame;
    } else if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
        frame.border = kDialogFrame;
    } else if ((style & WS_BORDER) != 0) {
        frame.border = kThinBorder;
    }
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        frame.border += kClientEdge;
    }
    if ((style & WS_CAPTION) == WS_CAPTION) {
        frame.caption = kCaptionHeight;
    }
    return frame;
}

RECT windowRectOnScreen(Desktop& desktop, HWND window) {
    const WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return {};
    }
    RECT rect = record->rect;
    if (record->parent != nullptr) {
        const RECT parentClient = clientRectOnScreen(desktop, record->parent);
        rect.left += parentClient.left;
        rect.right += parentClient.left;
        rect.top += parentClient.top;
        rect.bottom += parentClient.top;
    }
    return rect;
}

RECT clientRectOnScreen(Desktop& desktop, HWND window) {
    const WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return {};
    }
    const RECT outer = windowRectOnScreen(desktop, window);
    const Frame frame = frameOf(record->style, record->exStyle);
    RECT client{outer.left + frame.border, outer.top + frame.border + frame.caption,
                outer.right - frame.border, outer.bottom - frame.border};
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

}  // namespace emu::detail

namespace {

// The window's rectangles on the screen, if it is a window.
std::optional<std::pair<RECT, RECT>> outerAndClient(HWND window) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (desktop.windows.find(window) == nullptr) {
        return std::nullopt;
    }
    return std::pair{windowRectOnScreen(desktop, window), clientRectOnScreen(desktop, window)};
}

}  // namespace

BOOL GetWindowRect(HWND window, LPRECT rect) {
    const auto rects = outerAndClient(window);
    if (!rects || rect == nullptr) {
        return FALSE;
    }
    *rect = rects->first;
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
    const auto rects = outerAndClient(window);
    if (!rects || rect == nullptr) {
        return FALSE;
    }
    const RECT& client = rects->second;
    *rect = {0, 0, client.right - client.left, client.bottom - client.top};
    return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
    const auto rects = outerAndClient(window);
    if (!rects || point == nullptr) {
        return FALSE;
    }
    point->x += rects->second.left;
    point->y += rects->second.top;
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
    const auto rects = outerAndClient(window);
    if (!rects || point == nullptr) {
        return FALSE;
    }
    point->x -= rects->second.left;
    point->y -= rects->second.top;
    return TRUE;
}

int GetSystemMetrics(int index) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXVIRTUALSCREEN:  // one monitor: the virtual screen is the primary screen
            return desktop.input.screenWidth;
        case SM_CYSCREEN:
        case SM_CYVIRTUALSCREEN:
            return desktop.input.screenHeight;
        case SM_XVIRTUALSCREEN:
        case SM_YVIRTUALSCREEN:
            return 0;
        case SM_CYCAPTION:
            return kCaptionHeight;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return kThinBorder;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return kDialogFrame;
        case SM_CXDOUBLECLK:
            return kDoubleClickWidth;
        case SM_CYDOUBLECLK:
            return kDoubleClickHeight;
        default:
            return 0;
    }
}
