// The program the console runs on the desktop: its set-up, and its process once started.
#pragma once

#include <string>
#include <utility>

#include "desktop_host/console/desktop_console.h"
#include "platform/win32.h"

namespace desktop_console {

class Program {
  public:
    explicit Program(ProgramSetup setup) : setup_(std::move(setup)) {}

    const ProgramSetup& setup() const { return setup_; }
    // Starts the program; false when the host runs it once at a time and an earlier run has not
    // ended.
    bool launch();
    // The process of its last start; 0 before the first.
    DWORD process() const { return process_; }
    bool running() const;
    // Its main window; null when it has none.
    HWND mainWindow() const;

  private:
    ProgramSetup setup_;
    DWORD process_ = 0;
};

}  // namespace desktop_console
