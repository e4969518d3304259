// A running first instance of the program, put on the desktop before the program starts: a
// process of the program's executable name (or another) that holds the program's named event
// and has one window in a chosen state.
#pragma once

#include <memory>
#include <string>

#include "desktop_host/console/command_table.h"
#include "desktop_host/console/console_output.h"
#include "desktop_host/console/program.h"
#include "platform/emu/control.h"

namespace desktop_console {

class FirstInstance {
  public:
    FirstInstance(ConsoleOutput& output, const Program& program)
        : output_(output), program_(program) {}

    // "first-instance <state> [name]", "first-instance end", and alone.
    Outcome command(const std::string& arguments);

  private:
    Outcome start(const std::string& arguments);
    void show();

    ConsoleOutput& output_;
    const Program& program_;
    std::unique_ptr<emu::control::ForeignProgram> instance_;
    HWND window_ = nullptr;
    // Another program whose window covers the instance's: "behind".
    std::unique_ptr<emu::control::ForeignProgram> covering_;
};

}  // namespace desktop_console
