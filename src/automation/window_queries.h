// Reading windows: the top-level list, a window's owner process and thread, its text, class and
// visibility, and the window search.
#pragma once

#include <string>
#include <vector>

#include "automation/window_record.h"
#include "platform/win32.h"

namespace lornette {

// Appends one record per top-level window, hidden ones and other programs' included, in the
// platform's order; returns the list's length afterwards.
std::size_t enumerateWindows(std::vector<WindowRecord>& list);

// 0 when the window does not exist.
DWORD windowProcessId(HWND window);
DWORD windowThreadId(HWND window);

// Empty when the window has no text or cannot be read.
std::string windowTitle(HWND window);
inline constexpr int kClassNameBufferSize = 50;
// Cut to the first kClassNameBufferSize - 1 bytes.
std::string windowClassName(HWND window);

// The platform's search: with a parent, its direct children only; a null class or title matches
// any. None when nothing matches.
HWND findWindow(HWND parent, HWND childAfter, const char* className, const char* title);

// 1 for a visible window, 0 otherwise.
int windowVisible(HWND window);

}  // namespace lornette
