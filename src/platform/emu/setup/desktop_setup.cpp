// The whole desktop set up and reset: every part fresh, in the order the parts need each other.
#include "platform/emu/common_controls/common_controls.h"
#include "platform/emu/desktop/desktop.h"
#include "platform/emu/files/drive_root.h"
#include "platform/emu/kernel/process_heap.h"
#include "platform/emu/kernel/threads.h"
#include "platform/emu/shell/user_folders.h"
#include "platform/emu/windows/system_classes.h"
#include "platform/emu/windows/window_manager.h"

namespace emu::detail {
namespace {

// The desktop's own shell, where host threads that were not started through the desktop act.
constexpr const char* kDefaultImagePath = "C:\\Windows\\explorer.exe";

}  // namespace

Desktop::Desktop() {
    serveLargeBlocksAsWindowsDoes();
    setUpFreshDesktop(*this);
}

Desktop::~Desktop() {
    stopEverything(*this);
    removeDesktopFiles();
}

void setUpFreshDesktop(Desktop& desktop) {
    forgetClipboard(desktop);
    const TimePoint epoch = desktop.clock.epoch;  // the clock's epoch outlives a reset
    desktop.clock = ClockState{};
    desktop.clock.epoch = epoch;
    desktop.kernel = KernelState{};
    desktop.windows = WindowManagerState{};
    registerSystemClasses(desktop);
    desktop.threadEnded = destroyWindowsOfThread;
    desktop.commonControls = CommonControlsState{};
    registerCommonControlClasses(desktop);
    desktop.windowForgotten = forgetCommonControl;
    desktop.input = InputState{};
    desktop.shell = ShellState{};
    desktop.events = {};
    desktop.kernel.defaultProcess = desktop.newProcess(kDefaultImagePath);
    setUpFiles(desktop);
    makeUserFolders(desktop);
}

}  // namespace emu::detail

namespace emu::control {

using namespace emu::detail;

void reset() {
    Desktop& desktop = Desktop::instance();
    stopEverything(desktop);
    Lock lock = lockDesktop();
    setUpFreshDesktop(desktop);
}

std::vector<DesktopEvent> takeEvents(std::chrono::milliseconds timeout) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    desktop.changed.wait_for(lock, timeout, [&] { return !desktop.events.empty(); });
    std::vector<DesktopEvent> taken(desktop.events.begin(), desktop.events.end());
    desktop.events.clear();
    return taken;
}

}  // namespace emu::control
