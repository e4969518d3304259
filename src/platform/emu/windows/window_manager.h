// The window manager's bookkeeping, all with the desktop locked: the window tree, geometry,
// visibility, Z order and activation.
#pragma once

#include <vector>

#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

// The window's record; none, with the caller's last error set, when it is no window.
WindowRecord* findWindowOrFail(Desktop& desktop, ThreadRecord& self, HWND window);
bool isDescendant(Desktop& desktop, HWND ancestor, HWND window);
HWND topLevelAncestor(Desktop& desktop, HWND window);
bool isVisibleChain(Desktop& desktop, HWND window);
RECT clientRectOnScreen(Desktop& desktop, HWND window);
RECT windowRectOnScreen(Desktop& desktop, HWND window);
// Frame widths of a window of these styles: left/right border and top border plus caption.
struct Frame {
    int border = 0;
    int caption = 0;
};
Frame frameOf(DWORD style, DWORD exStyle);
std::vector<HWND>& siblingsOf(Desktop& desktop, WindowRecord& window);
// The window and its descendants, parents before their children.
std::vector<HWND> subtree(Desktop& desktop, HWND root);
// Drops the window's record and what refers to it: its place among its siblings, its timers, the
// focus, the foreground and what the parts above keep of it (windowForgotten).
void forgetWindow(Desktop& desktop, HWND window);
// The thread ended or its process did: its top-level windows vanish without messages.
void destroyWindowsOfThread(Desktop& desktop, const ThreadRecord& thread);

// Show and hide with the desktop's bookkeeping (foreground, events); no messages are sent.
void setVisible(Desktop& desktop, WindowRecord& window, bool visible);
void activate(Desktop& desktop, HWND window);
void fixForegroundAfterHide(Desktop& desktop, HWND hidden);
void bringToTop(Desktop& desktop, HWND window);
// The window at a screen point, as WindowFromPoint finds it: the deepest visible and enabled one,
// each child confined to its parent's client area; none over a disabled top-level window.
HWND windowAt(Desktop& desktop, POINT point);

}  // namespace emu::detail
