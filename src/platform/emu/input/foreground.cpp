// The foreground window and the rules of who may take it.
#include "platform/emu/input/foreground.h"

#include <algorithm>

#include "platform/emu/clock/clock.h"
#include "platform/emu/windows/window_manager.h"

using namespace emu::detail;

namespace {

DWORD foregroundProcess(Desktop& desktop) {
    const WindowRecord* record = desktop.windows.find(desktop.input.foreground);
    return record != nullptr ? record->thread->process->id : 0;
}

// The platform's foreground rule: no menu is being tracked, and the caller is the foreground
// process, was started by it, received the last input, was allowed to by a process that could,
// or there is no foreground window at all.
bool maySetForeground(Desktop& desktop, const ProcessRecord& caller) {
    if (desktop.windows.trackedMenu && !desktop.windows.trackedMenu->closed) {
        return false;
    }
    const DWORD foreground = foregroundProcess(desktop);
    return foreground == 0 || caller.id == foreground || caller.parentId == foreground ||
           caller.id == desktop.input.lastInputProcess || desktop.input.foregroundAllowedToAny ||
           std::find(desktop.input.foregroundAllowed.begin(), desktop.input.foregroundAllowed.end(),
                     caller.id) != desktop.input.foregroundAllowed.end();
}

}  // namespace

namespace emu::detail {

void inputReached(Desktop& desktop, HWND window) {
    const WindowRecord* record = desktop.windows.find(window);
    desktop.input.inputReached(record != nullptr ? record->thread->process->id : 0);
}

}  // namespace emu::detail

BOOL SetForegroundWindow(HWND window) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    desktop.input.foregroundRequests.push_back(window);
    desktop.input.foregroundRequestTimes.push_back(tickCount(desktop));
    if (desktop.windows.find(window) == nullptr || !maySetForeground(desktop, *self.process)) {
        return FALSE;
    }
    activate(desktop, window);
    desktop.notifyObservers();
    return TRUE;
}

BOOL AllowSetForegroundWindow(DWORD processId) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    if (!maySetForeground(desktop, *self.process)) {
        self.lastError = ERROR_ACCESS_DENIED;
        return FALSE;
    }
    if (processId == ASFW_ANY) {
        desktop.input.foregroundAllowedToAny = true;
    } else {
        desktop.input.foregroundAllowed.push_back(processId);
    }
    return TRUE;
}

HWND GetForegroundWindow() {
    Lock lock = lockDesktop();
    return Desktop::instance().input.foreground;
}

namespace emu::control {

std::vector<HWND> foregroundRequests() {
    Lock lock = lockDesktop();
    return Desktop::instance().input.foregroundRequests;
}

std::vector<DWORD> foregroundRequestTimes() {
    Lock lock = lockDesktop();
    return Desktop::instance().input.foregroundRequestTimes;
}

}  // namespace emu::control
