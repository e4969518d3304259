// The console's clipboard commands: another program copying a text or emptying the clipboard,
// whose road the road's observer then tells, and waiting for the work they started.
#pragma once

#include <string>

#include "desktop_host/console/console_output.h"
#include "desktop_host/console/desktop_time.h"
#include "desktop_host/console/road_observer.h"

namespace desktop_console {

class ClipboardCommands {
  public:
    ClipboardCommands(ConsoleOutput& output, RoadObserver& road, DesktopTime& time)
        : output_(output), road_(road), time_(time) {}

    // "copy <text>".
    void copy(const std::string& arguments);
    // "copy-nothing".
    void copyNothing();
    // "idle".
    void idle();

  private:
    ConsoleOutput& output_;
    RoadObserver& road_;
    DesktopTime& time_;
};

}  // namespace desktop_console
