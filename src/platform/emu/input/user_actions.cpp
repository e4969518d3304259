// What the desktop's user does besides clicking: keys, system menu, log-off question; what the
// user sees of the taskbar; and the desktop coming to rest.
#include "platform/emu/clock/clock.h"
#include "platform/emu/input/foreground.h"
#include "platform/emu/kernel/threads.h"
#include "platform/emu/windows/messaging.h"
#include "platform/emu/windows/window_manager.h"

using namespace emu::detail;

namespace emu::control {

namespace {

constexpr LPARAM kKeyUpFlags = static_cast<LPARAM>(0xC0000001u);
constexpr LPARAM kAltHeld = 0x20000000;
constexpr LPARAM kEndSessionLogOff = static_cast<LPARAM>(ENDSESSION_LOGOFF);

// The session ends: every process of it still running is ended, the caller's own aside.
void endTheSessionsProcesses() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const ProcessRecord& caller = *desktop.currentThread(lock).process;
    std::vector<std::shared_ptr<ProcessRecord>> running;
    for (const auto& thread : desktop.kernel.threads) {
        if (thread->process.get() != &caller && !thread->process->ended) {
            running.push_back(thread->process);
        }
    }
    for (const auto& process : running) {
        endProcess(desktop, lock, *process, kEndedWithTheSession);
    }
}

// Keys go to the focused window of the foreground window's thread, or to the foreground window.
HWND keyboardTarget(Desktop& desktop) {
    const WindowRecord* foreground = desktop.windows.find(desktop.input.foreground);
    if (foreground == nullptr) {
        return nullptr;
    }
    const HWND focus = foreground->thread->focus;
    if (focus != nullptr && (focus == desktop.input.foreground ||
                             isDescendant(desktop, desktop.input.foreground, focus))) {
        return focus;
    }
    return desktop.input.foreground;
}

// A key press or release reaches the window's thread as input, not as a posted message.
void deliverKey(HWND target, UINT message, WPARAM virtualKey, LPARAM flags) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    WindowRecord* record = desktop.windows.find(target);
    if (record == nullptr || record->thread->ended || record->thread->process->ended) {
        return;
    }
    const MSG key{target, message, virtualKey, flags, tickCount(desktop), desktop.input.cursor};
    postToThread(desktop, *record->thread, key, QS_KEY);
}

}  // namespace

void pressKey(UINT virtualKey, bool alt) {
    HWND target = nullptr;
    {
        Lock lock = lockDesktop();
        target = keyboardTarget(Desktop::instance());
        inputReached(Desktop::instance(), target);
    }
    if (target == nullptr) {
        return;
    }
    const LPARAM altFlag = alt ? kAltHeld : 0;
    deliverKey(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, 1 | altFlag);
    deliverKey(target, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, kKeyUpFlags | altFlag);
}

POINT closeBoxPoint(HWND window) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return {};
    }
    const RECT outer = windowRectOnScreen(desktop, window);
    const Frame frame = frameOf(record->style, record->exStyle);
    return {outer.right - frame.border - frame.caption / 2,
            outer.top + frame.border + frame.caption / 2};
}

void chooseSystemMenuClose(HWND window) {
    {
        Lock lock = lockDesktop();
        inputReached(Desktop::instance(), window);
    }
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool logOff() {
    std::vector<HWND> everyone;
    {
        Lock lock = lockDesktop();
        everyone = Desktop::instance().windows.topLevel;
    }
    bool allowed = true;
    for (HWND window : everyone) {
        if (IsWindow(window) &&
            SendMessageA(window, WM_QUERYENDSESSION, 0, kEndSessionLogOff) == FALSE) {
            allowed = false;
        }
    }
    for (HWND window : everyone) {
        if (IsWindow(window)) {
            SendMessageA(window, WM_ENDSESSION, allowed ? TRUE : FALSE, kEndSessionLogOff);
        }
    }
    if (allowed) {
        endTheSessionsProcesses();
    }
    return allowed;
}

std::vector<HWND> taskbarWindows() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    std::vector<HWND> shown;
    for (HWND top : desktop.windows.topLevel) {
        const WindowRecord* record = desktop.windows.find(top);
        const bool visible = (record->style & WS_VISIBLE) != 0;
        const bool toolWindow = (record->exStyle & WS_EX_TOOLWINDOW) != 0;
        const bool appWindow = (record->exStyle & WS_EX_APPWINDOW) != 0;
        if (visible && (appWindow || (record->owner == nullptr && !toolWindow))) {
            shown.push_back(top);
        }
    }
    return shown;
}

HFONT windowFont(HWND window) {
    Lock lock = lockDesktop();
    const WindowRecord* record = Desktop::instance().windows.find(window);
    return record != nullptr ? record->font : nullptr;
}

}  // namespace emu::control
