#include "desktop_host/console/program.h"

#include "platform/emu/control.h"

namespace desktop_console {

bool Program::launch() {
    const DWORD started = emu::control::launchProcess(setup_.imagePath, setup_.entry);
    if (started == 0) {
        return false;
    }
    process_ = started;
    return true;
}

bool Program::running() const {
    return process_ != 0 && !emu::control::exitCode(process_).has_value();
}

HWND Program::mainWindow() const {
    const char* windowClass = setup_.mainWindowClass.c_str();
    for (HWND window = FindWindowExA(nullptr, nullptr, windowClass, nullptr); window != nullptr;
         window = FindWindowExA(nullptr, window, windowClass, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == process_) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace desktop_console
