// Console commands that look at the desktop as a whole: the other programs' top-level windows,
// each told apart by its handle, place and state, and where the mouse cursor is.
#pragma once

#include <string>

#include "desktop_host/console/command_table.h"
#include "desktop_host/console/console_output.h"
#include "desktop_host/console/foreign_windows.h"
#include "desktop_host/console/program.h"

namespace desktop_console {

class DesktopLook {
  public:
    DesktopLook(ConsoleOutput& output, const Program& program, const ForeignWindows& foreignWindows)
        : output_(output), program_(program), foreignWindows_(foreignWindows) {}

    // "windows [all]".
    Outcome showWindows(const std::string& arguments);
    // "cursor".
    void showCursor();

  private:
    // " (<label>)" for a window the console made or the program's main window, else nothing.
    std::string madeBy(HWND window) const;

    ConsoleOutput& output_;
    const Program& program_;
    const ForeignWindows& foreignWindows_;
};

}  // namespace desktop_console
