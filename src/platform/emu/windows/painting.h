// Painting, as far as the desktop keeps it: whether a window has something to repaint. Its
// thread's queue then holds a WM_PAINT for it until the window's procedure validates it.
#pragma once

#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

// With the desktop locked. A window that is not on screen has nothing to repaint.
void invalidate(Desktop& desktop, HWND window);
void validate(Desktop& desktop, HWND window);
bool needsPaint(const Desktop& desktop, HWND window);
// BeginPaint and EndPaint's share of WM_PAINT: the window's picture is up to date again.
void validateWindow(HWND window);

}  // namespace emu::detail
