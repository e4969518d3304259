// What the desktop's user sees happen, as the console tells it: message boxes with their title
// and text, the program's main window shown or hidden, menus popping up with their numbered
// items, tray icons added or removed, the program's exit code. The program's own texts come with
// their meaning.
#pragma once

#include <string>

#include "desktop_host/console/console_output.h"
#include "desktop_host/console/program.h"
#include "platform/emu/control.h"

namespace desktop_console {

// Prints what happened on the desktop since the last look.
void printDesktopEvents(ConsoleOutput& output, const Program& program);

// "menu at 43,16367: 1 显示 [Show] | 2 关闭 [Close]".
std::string menuLine(const emu::control::MenuInfo& menu);

}  // namespace desktop_console
