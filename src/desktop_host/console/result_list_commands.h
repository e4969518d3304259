// Console commands on the program's result list and its buttons: the list's menu, ticking rows,
// a row's info tip, and pressing a button by its caption or its meaning.
#pragma once

#include <string>

#include "desktop_host/console/console_output.h"
#include "desktop_host/console/desktop_time.h"
#include "desktop_host/console/program.h"

namespace desktop_console {

class ResultListCommands {
  public:
    ResultListCommands(ConsoleOutput& output, const Program& program, DesktopTime& time)
        : output_(output), program_(program), time_(time) {}

    // "list-menu".
    void rightClickList();
    // "tick <row>|all".
    void tickRows(const std::string& arguments);
    // "hover <row>".
    void hoverRow(const std::string& arguments);
    // "press <button>".
    void pressButton(const std::string& title);

  private:
    // The program's result list while the main window shows it; null, once said why, when not.
    HWND shownResultList();

    ConsoleOutput& output_;
    const Program& program_;
    DesktopTime& time_;
};

}  // namespace desktop_console
