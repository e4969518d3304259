// Acting on other programs' windows as the user would: the foreground, the mouse cursor, a left
// click at a point of a window, whether such a click would reach that window, and a posted key
// press. A click puts the cursor back afterwards.
#pragma once

#include "platform/win32.h"

namespace lornette {

// True when the platform made the window the foreground window.
bool bringToForeground(HWND window);

// The cursor's position in screen coordinates.
POINT cursorPoint();

// Puts the cursor at (x, y) of the window's client area, or of the screen with no window. A
// window that no longer exists leaves the cursor where it is.
void moveCursor(HWND window, int x, int y);

// One left press and release at (x, y) of the window's client area; the cursor returns to where
// it was. On a window that no longer exists nothing is injected and the cursor stays.
void clickAt(HWND window, int x, int y);

// Whether a click at (x, y) of the window's client area would reach the window itself: it still
// exists and is visible, and it is the window at the screen point where the cursor would go for
// the click (see clickAt). The cursor does not move.
bool clickWouldLandOn(HWND window, int x, int y);

enum class KeyMessage { Down, Up, Character };
// Posts the key message with lParam 0; the system-key flag turns down and up into their
// system-key forms.
void postKey(HWND window, WPARAM virtualKey, KeyMessage kind, bool systemKey);

}  // namespace lornette
