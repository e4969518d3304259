// Console commands through which the desktop's user acts on the running program and looks at it:
// starting it, its tray icon, its popup menus, its message boxes, close requests and log-off, its
// main window with the list, and the notification area.
#pragma once

#include <string>

#include "desktop_host/console/command_table.h"
#include "desktop_host/console/console_output.h"
#include "desktop_host/console/desktop_setup_commands.h"
#include "desktop_host/console/program.h"

namespace desktop_console {

class ProgramCommands {
  public:
    ProgramCommands(ConsoleOutput& output, Program& program,
                    const DesktopSetupCommands& desktopSetup)
        : output_(output), program_(program), desktopSetup_(desktopSetup) {}

    void start();
    Outcome tray(const std::string& arguments);
    void menu(const std::string& arguments);
    // "ok".
    void answerBox();
    // "close-box", "system-close", "alt-f4" and "esc", by that name.
    void closeRequest(const std::string& command);
    void logOff();
    // "show".
    void showMainWindow();
    // "icons".
    void showIcons();

  private:
    // True, with the reason printed, when an open popup menu keeps the user from acting.
    bool menuInTheWay();

    ConsoleOutput& output_;
    Program& program_;
    const DesktopSetupCommands& desktopSetup_;  // whether a download manager is registered
};

}  // namespace desktop_console
