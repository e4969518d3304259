// Window and thread timers.
#include <algorithm>

#include "platform/emu/desktop/desktop.h"

using namespace emu::detail;

namespace {

// Thread timers get ids of their own that no live timer of the thread carries.
UINT_PTR freshThreadTimerId(Desktop& desktop, const ThreadRecord& self) {
    constexpr UINT_PTR kFirstThreadTimer = 0x7FFF;
    constexpr UINT_PTR kLastThreadTimer = 0xFFFF;
    for (;;) {
        desktop.ids.nextThreadTimerId = desktop.ids.nextThreadTimerId >= kLastThreadTimer
                                            ? kFirstThreadTimer
                                            : desktop.ids.nextThreadTimerId + 1;
        const UINT_PTR id = desktop.ids.nextThreadTimerId;
        const bool taken = std::any_of(
            self.timers.begin(), self.timers.end(),
            [&](const WindowTimer& timer) { return timer.window == nullptr && timer.id == id; });
        if (!taken) {
            return id;
        }
    }
}

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    if (window != nullptr) {
        const WindowRecord* record = desktop.windows.find(window);
        if (record == nullptr || record->thread.get() != &self) {
            self.lastError = ERROR_INVALID_WINDOW_HANDLE;
            return 0;
        }
    } else {
        const bool replacesOwn =
            std::any_of(self.timers.begin(), self.timers.end(), [&](const WindowTimer& timer) {
                return timer.window == nullptr && timer.id == id && id != 0;
            });
        if (!replacesOwn) {
            id = freshThreadTimerId(desktop, self);
        }
    }
    constexpr UINT kMinimumElapse = 10;
    const auto interval = std::chrono::milliseconds(std::max(elapse, kMinimumElapse));
    std::erase_if(self.timers,
                  [&](const WindowTimer& t) { return t.window == window && t.id == id; });
    self.timers.push_back({window, id, interval, desktop.now() + interval, timerProc});
    return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    Lock lock = lockDesktop();
    ThreadRecord& self = Desktop::instance().currentThread(lock);
    const auto removed = std::erase_if(
        self.timers, [&](const WindowTimer& t) { return t.window == window && t.id == id; });
    return removed > 0 ? TRUE : FALSE;
}
