// Posted messages: the queues, their retrieval and dispatch, and the waits for messages.
#include <algorithm>

#include "platform/emu/clock/clock.h"
#include "platform/emu/kernel/threads.h"
#include "platform/emu/kernel/waits.h"
#include "platform/emu/windows/messaging.h"
#include "platform/emu/windows/painting.h"
#include "platform/emu/windows/timer_message_scope.h"
#include "platform/emu/windows/window_manager.h"

using namespace emu::detail;

namespace emu::detail {

void postToThread(Desktop& desktop, ThreadRecord& thread, const MSG& message, DWORD kind) {
    ((kind & QS_INPUT) != 0 ? thread.input : thread.posted).push_back(message);
    thread.newMessages |= kind;
    desktop.wake(thread);
}

bool timerBecameDue(const ThreadRecord& thread, TimePoint now) {
    return std::any_of(thread.timers.begin(), thread.timers.end(), [&](const WindowTimer& timer) {
        return timer.due <= now && timer.due > thread.lastQueueCheck;
    });
}

std::optional<TimePoint> nextTimerAfter(const ThreadRecord& thread, TimePoint now) {
    std::optional<TimePoint> next;
    for (const WindowTimer& timer : thread.timers) {
        if (timer.due > now && (!next || timer.due < *next)) {
            next = timer.due;
        }
    }
    return next;
}

}  // namespace emu::detail

namespace {

MSG makeMessage(Desktop& desktop, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{window, message, wParam, lParam, tickCount(desktop), desktop.input.cursor};
}

}  // namespace

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    if (self.process->ended) {
        return FALSE;  // unwinding after its process ended: nothing goes out any more
    }
    if (window == nullptr) {
        postToThread(desktop, self, makeMessage(desktop, nullptr, message, wParam, lParam),
                     QS_POSTMESSAGE);
        return TRUE;
    }
    const WindowRecord* record = findWindowOrFail(desktop, self, window);
    if (record == nullptr) {
        return FALSE;
    }
    ThreadRecord& target = *record->thread;
    if (target.ended || target.process->ended) {
        return FALSE;
    }
    const MSG posted = makeMessage(desktop, window, message, wParam, lParam);
    if (record->recording) {
        desktop.windows.postedMessages[window].push_back(
            {message, wParam, lParam, true, posted.time});
    }
    postToThread(desktop, target, posted, QS_POSTMESSAGE);
    return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (desktop.currentThread(lock).process->ended) {
        return FALSE;
    }
    for (const auto& thread : desktop.kernel.threads) {
        if (thread->id == threadId && !thread->ended && !thread->process->ended) {
            postToThread(desktop, *thread, makeMessage(desktop, nullptr, message, wParam, lParam),
                         QS_POSTMESSAGE);
            return TRUE;
        }
    }
    return FALSE;
}

void PostQuitMessage(int exitCode) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    self.quitPosted = true;
    self.quitCode = exitCode;
    self.newMessages |= QS_POSTMESSAGE;
    desktop.wake(self);
}

namespace {

struct Filter {
    HWND window = nullptr;
    UINT first = 0;
    UINT last = 0;

    bool accepts(Desktop& desktop, HWND target, UINT message) const {
        const bool inRange = (first == 0 && last == 0) || (message >= first && message <= last);
        const bool forWindow =
            window == nullptr || target == window || isDescendant(desktop, window, target);
        return inRange && forWindow;
    }
};

// Takes the queue's first message that the filter accepts, if any.
bool takeFirstAccepted(Desktop& desktop, std::deque<MSG>& queue, const Filter& filter, MSG& out,
                       bool remove) {
    const auto found = std::find_if(queue.begin(), queue.end(), [&](const MSG& message) {
        return filter.accepts(desktop, message.hwnd, message.message);
    });
    if (found == queue.end()) {
        return false;
    }
    out = *found;
    if (remove) {
        queue.erase(found);
    }
    return true;
}

WindowTimer* firstDueTimer(Desktop& desktop, ThreadRecord& self, const Filter& filter,
                           TimePoint now) {
    WindowTimer* due = nullptr;
    for (WindowTimer& timer : self.timers) {
        if (timer.due <= now && filter.accepts(desktop, timer.window, WM_TIMER) &&
            (due == nullptr || timer.due < due->due)) {
            due = &timer;
        }
    }
    return due;
}

// Looks at the queue the way the real system does: sent messages are carried out first, then
// come posted messages, then input; the quit request, paint and timers only once nothing else
// waits. WM_PAINT stays in the queue until the window validates itself.
bool takeMessage(Lock& lock, ThreadRecord& self, MSG& out, const Filter& filter, bool remove) {
    Desktop& desktop = Desktop::instance();
    processInbox(lock, self);
    const TimePoint now = desktop.now();
    self.newMessages = 0;
    self.lastQueueCheck = now;

    if (takeFirstAccepted(desktop, self.posted, filter, out, remove) ||
        takeFirstAccepted(desktop, self.input, filter, out, remove)) {
        return true;
    }
    if (self.quitPosted && filter.accepts(desktop, nullptr, WM_QUIT)) {
        out = makeMessage(desktop, nullptr, WM_QUIT, static_cast<WPARAM>(self.quitCode), 0);
        if (remove) {
            self.quitPosted = false;
        }
        return true;
    }
    for (HWND window : self.toPaint) {
        if (filter.accepts(desktop, window, WM_PAINT)) {
            out = makeMessage(desktop, window, WM_PAINT, 0, 0);
            return true;
        }
    }
    if (WindowTimer* due = firstDueTimer(desktop, self, filter, now)) {
        out = makeMessage(desktop, due->window, WM_TIMER, due->id,
                          reinterpret_cast<LPARAM>(due->procedure));
        if (remove) {
            due->due = now + due->interval;
        }
        return true;
    }
    return false;
}

DWORD inputKind(UINT message) {
    constexpr UINT kFirstKeyMessage = WM_KEYDOWN;
    constexpr UINT kLastKeyMessage = 0x0109;  // WM_KEYLAST
    if (message >= kFirstKeyMessage && message <= kLastKeyMessage) {
        return QS_KEY;
    }
    return message == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON;
}

// What waits in the thread's queue now, as QS_* kinds.
DWORD waitingKinds(Desktop& desktop, const ThreadRecord& self) {
    DWORD kinds = 0;
    if (!self.inbox.empty()) {
        kinds |= QS_SENDMESSAGE;
    }
    if (!self.posted.empty() || self.quitPosted) {
        kinds |= QS_POSTMESSAGE;
    }
    for (const MSG& message : self.input) {
        kinds |= inputKind(message.message);
    }
    if (!self.toPaint.empty()) {
        kinds |= QS_PAINT;
    }
    const TimePoint now = desktop.now();
    if (std::any_of(self.timers.begin(), self.timers.end(),
                    [&](const WindowTimer& timer) { return timer.due <= now; })) {
        kinds |= QS_TIMER;
    }
    return kinds;
}

}  // namespace

BOOL GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const Filter filter{window, filterMin, filterMax};
    for (;;) {
        stopIfProcessEnded(self);
        if (takeMessage(lock, self, *message, filter, true)) {
            return message->message == WM_QUIT ? FALSE : TRUE;
        }
        waitForChange(lock, self, nextTimerAfter(self, desktop.now()), WaitKind::ForInput);
    }
}

BOOL PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const Filter filter{window, filterMin, filterMax};
    return takeMessage(lock, self, *message, filter, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// The high word: the kinds waiting now; the low word: those that arrived since the thread last
// looked at its queue and still wait. Looking here counts as looking.
DWORD GetQueueStatus(UINT flags) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const DWORD waiting = waitingKinds(desktop, self);
    const DWORD arrived = self.newMessages & waiting;
    self.newMessages = 0;
    return MAKELONG(arrived & flags, waiting & flags);
}

BOOL WaitMessage() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    for (;;) {
        const TimePoint now = desktop.now();
        if (self.newMessages != 0 || !self.inbox.empty() || timerBecameDue(self, now)) {
            return TRUE;
        }
        waitForChange(lock, self, nextTimerAfter(self, now), WaitKind::ForInput);
    }
}

namespace emu::detail {

void runModalLoop(const std::function<bool()>& finished, HWND dialog) {
    Desktop& desktop = Desktop::instance();
    for (;;) {
        MSG message{};
        {
            Lock lock = lockDesktop();
            ThreadRecord& self = desktop.currentThread(lock);
            while (!finished() && !takeMessage(lock, self, message, Filter{}, true)) {
                waitForChange(lock, self, nextTimerAfter(self, desktop.now()), WaitKind::ForInput);
            }
            if (finished()) {
                return;
            }
        }
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (dialog != nullptr && IsDialogMessageA(dialog, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace emu::detail

namespace {

// The character a key-down produces, for the keys that produce one.
std::optional<char> characterOfKey(WPARAM key) {
    if (key == VK_RETURN || key == VK_ESCAPE || key == 0x08 || key == 0x09 || key == 0x20 ||
        (key >= '0' && key <= '9')) {
        return static_cast<char>(key);
    }
    if (key >= 'A' && key <= 'Z') {
        return static_cast<char>(key - 'A' + 'a');
    }
    return std::nullopt;
}

}  // namespace

BOOL TranslateMessage(const MSG* message) {
    if (message == nullptr ||
        (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    const auto character = characterOfKey(message->wParam);
    if (!character || message->message != WM_KEYDOWN) {
        return TRUE;
    }
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    MSG translated = *message;
    translated.message = WM_CHAR;
    translated.wParam = static_cast<WPARAM>(static_cast<unsigned char>(*character));
    self.posted.push_front(translated);
    self.newMessages |= QS_POSTMESSAGE;
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* message) {
    if (message == nullptr) {
        return 0;
    }
    const HandlingTimerMessage handling(message->message == WM_TIMER);
    if (message->message == WM_TIMER && message->lParam != 0) {
        reinterpret_cast<TIMERPROC>(message->lParam)(message->hwnd, WM_TIMER, message->wParam,
                                                     GetTickCount());
        return 0;
    }
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const WindowRecord* record = desktop.windows.find(message->hwnd);
    if (record == nullptr || record->thread.get() != &self) {
        return 0;
    }
    const WNDPROC procedure = record->procedure;
    recordMessage(desktop, message->hwnd, message->message, message->wParam, message->lParam, true);
    lock.unlock();
    return procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

// Waits for one of the objects or, with a wake mask, for messages that arrived since the thread
// last looked at its queue.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL, DWORD milliseconds,
                                DWORD wakeMask) {
    if (wakeMask == 0) {
        return waitForObjects(count, handles, milliseconds, nullptr);
    }
    WaitForMessages messages;
    messages.arrived = [wakeMask](const ThreadRecord& self, TimePoint now) {
        DWORD arrived = self.newMessages;
        if (timerBecameDue(self, now)) {
            arrived |= QS_TIMER;
        }
        return (arrived & wakeMask) != 0;
    };
    messages.nextDue = [wakeMask](const ThreadRecord& self,
                                  TimePoint now) -> std::optional<TimePoint> {
        if ((wakeMask & QS_TIMER) == 0) {
            return std::nullopt;
        }
        return nextTimerAfter(self, now);
    };
    return waitForObjects(count, handles, milliseconds, &messages);
}

namespace emu::control {

void recordMessages(HWND window) {
    Lock lock = lockDesktop();
    if (WindowRecord* record = Desktop::instance().windows.find(window)) {
        record->recording = true;
    }
}

std::vector<RecordedMessage> recordedMessages(HWND window) {
    Lock lock = lockDesktop();
    return Desktop::instance().windows.recordedMessages[window];
}

std::vector<RecordedMessage> postedMessages(HWND window) {
    Lock lock = lockDesktop();
    return Desktop::instance().windows.postedMessages[window];
}

}  // namespace emu::control
