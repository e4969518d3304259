// Handles, threads, processes, time and waits.
#include <algorithm>

#include "platform/emu/desktop.h"

using namespace emu::detail;

namespace emu::detail {

void WaitableTimerObject::acquire() {
    if (manualReset) {
        return;
    }
    if (period.count() > 0 && due) {
        *due += period;
    } else {
        due.reset();
    }
}

void waitForChange(Lock& lock, ThreadRecord& self, std::optional<TimePoint> until, WaitKind kind) {
    Desktop& desktop = Desktop::instance();
    desktop.stopIfProcessEnded(self);
    if (until && desktop.now() >= *until) {
        return;
    }
    self.blocked = true;
    self.woken = false;
    self.blockedKind = kind;
    self.blockedUntil = until;
    desktop.notifyObservers();
    desktop.advanceClockIfDriverWaits();
    const std::uint64_t generation = desktop.generation;
    while (!self.woken && generation == desktop.generation) {
        if (until && !desktop.manualClock) {
            if (self.wakeup.wait_until(lock, *until) == std::cv_status::timeout) {
                break;
            }
        } else {
            self.wakeup.wait(lock);
        }
    }
    self.blocked = false;
    self.woken = false;
    self.blockedUntil.reset();
    desktop.stopIfProcessEnded(self);
}

}  // namespace emu::detail

namespace {

std::optional<TimePoint> deadlineAfter(DWORD milliseconds) {
    if (milliseconds == INFINITE) {
        return std::nullopt;
    }
    return Desktop::instance().now() + std::chrono::milliseconds(milliseconds);
}

// Registers the calling thread as a waiter on the objects for the life of the wait.
class WaitingOn {
  public:
    WaitingOn(ThreadRecord& self, const std::vector<std::shared_ptr<KernelObject>>& objects)
        : self_(self), objects_(objects) {
        for (const auto& object : objects_) {
            object->waiters.push_back(&self_);
        }
    }
    ~WaitingOn() {
        for (const auto& object : objects_) {
            std::erase(object->waiters, &self_);
        }
    }
    WaitingOn(const WaitingOn&) = delete;
    WaitingOn& operator=(const WaitingOn&) = delete;

  private:
    ThreadRecord& self_;
    const std::vector<std::shared_ptr<KernelObject>>& objects_;
};

std::optional<TimePoint> earlier(std::optional<TimePoint> a, std::optional<TimePoint> b) {
    if (!a) {
        return b;
    }
    if (!b) {
        return a;
    }
    return std::min(*a, *b);
}

}  // namespace

DWORD GetLastError() {
    Lock lock = lockDesktop();
    return Desktop::instance().currentThread(lock).lastError;
}

void SetLastError(DWORD error) {
    Lock lock = lockDesktop();
    Desktop::instance().currentThread(lock).lastError = error;
}

// A release, as destructors make them: a thread whose process has ended is not stopped here, since
// nothing may leave a destructor, but at its next other call. Its handles are gone by then.
BOOL CloseHandle(HANDLE handle) {
    Lock lock = lockDesktopForCleanUp();
    ThreadRecord& self = Desktop::instance().currentThread(lock);
    if (self.process->handles.erase(handle) == 0) {
        self.lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    return TRUE;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, std::size_t, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD, LPDWORD threadId) {
    Desktop& desktop = Desktop::instance();
    joinFinishedHostThreads(desktop);
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    if (self.process->ended || start == nullptr) {
        self.lastError = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    auto thread = desktop.newThread(self.process);
    const HANDLE handle = addHandle(desktop, *self.process, thread->endObject);
    if (threadId != nullptr) {
        *threadId = thread->id;
    }
    desktop.startHostThread(thread, [start, parameter] { start(parameter); });
    return handle;
}

DWORD GetCurrentThreadId() {
    Lock lock = lockDesktop();
    return Desktop::instance().currentThread(lock).id;
}

DWORD GetCurrentProcessId() {
    Lock lock = lockDesktop();
    return Desktop::instance().currentThread(lock).process->id;
}

void ExitProcess(UINT exitCode) {
    {
        Desktop& desktop = Desktop::instance();
        Lock lock = lockDesktop();
        desktop.endProcess(lock, *desktop.currentThread(lock).process, exitCode);
    }
    throw ProcessEnded{};
}

namespace emu::detail {

DWORD tickCount(const Desktop& desktop) {
    // Like the real tick count, it does not start at zero.
    constexpr std::int64_t kTicksAtStart = 10'000'000;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(desktop.now() - desktop.epoch);
    return static_cast<DWORD>(kTicksAtStart + elapsed.count());
}

}  // namespace emu::detail

DWORD GetTickCount() {
    stopIfCallerEnded();
    return tickCount(Desktop::instance());
}

void Sleep(DWORD milliseconds) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const auto deadline = deadlineAfter(milliseconds);
    while (!deadline || desktop.now() < *deadline) {
        waitForChange(lock, self, deadline);
    }
}

HANDLE CreateWaitableTimerA(LPSECURITY_ATTRIBUTES, BOOL manualReset, LPCSTR) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (desktop.waitableTimersFail) {
        desktop.currentThread(lock).lastError = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    auto timer = std::make_shared<WaitableTimerObject>();
    timer->manualReset = manualReset != FALSE;
    return addHandle(desktop, *desktop.currentThread(lock).process, timer);
}

BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period, PTIMERAPCROUTINE,
                      LPVOID, BOOL) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    auto object = std::dynamic_pointer_cast<WaitableTimerObject>(findHandle(*self.process, timer));
    if (!object || dueTime == nullptr) {
        self.lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    // Negative due times are relative, in units of 100 ns. Absolute times are not used by the
    // program; they count as due at once.
    const std::int64_t relative = dueTime->QuadPart < 0 ? -dueTime->QuadPart : 0;
    object->due = desktop.now() + std::chrono::microseconds(relative / 10);
    object->period = std::chrono::milliseconds(std::max<LONG>(period, 0));
    desktop.wakeWaiters(*object);
    return TRUE;
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const std::string eventName = name != nullptr ? name : "";
    if (!eventName.empty()) {
        if (auto existing = desktop.namedEvents[eventName].lock()) {
            self.lastError = ERROR_ALREADY_EXISTS;
            return addHandle(desktop, *self.process, existing);
        }
    }
    auto event = std::make_shared<EventObject>();
    event->manualReset = manualReset != FALSE;
    event->state = initialState != FALSE;
    event->name = eventName;
    if (!eventName.empty()) {
        desktop.namedEvents[eventName] = event;
    }
    self.lastError = ERROR_SUCCESS;
    return addHandle(desktop, *self.process, event);
}

HANDLE OpenEventA(DWORD, BOOL, LPCSTR name) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const auto found = name != nullptr ? desktop.namedEvents.find(name) : desktop.namedEvents.end();
    std::shared_ptr<EventObject> event;
    if (found != desktop.namedEvents.end()) {
        event = found->second.lock();
    }
    if (!event) {
        self.lastError = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    return addHandle(desktop, *self.process, event);
}

namespace {

BOOL setEventState(HANDLE handle, bool state) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    auto event = std::dynamic_pointer_cast<EventObject>(findHandle(*self.process, handle));
    if (!event) {
        self.lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    event->state = state;
    desktop.wakeWaiters(*event);
    return TRUE;
}

}  // namespace

BOOL SetEvent(HANDLE event) {
    return setEventState(event, true);
}

BOOL ResetEvent(HANDLE event) {
    return setEventState(event, false);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return MsgWaitForMultipleObjects(1, &handle, FALSE, milliseconds, 0);
}

// Waits for one of the objects or, with a wake mask, for messages that arrived since the thread
// last looked at its queue.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL, DWORD milliseconds,
                                DWORD wakeMask) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    std::vector<std::shared_ptr<KernelObject>> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto object = findHandle(*self.process, handles[i]);
        if (!object) {
            self.lastError = ERROR_INVALID_HANDLE;
            return WAIT_FAILED;
        }
        objects.push_back(std::move(object));
    }
    const auto deadline = deadlineAfter(milliseconds);
    const WaitingOn waiting(self, objects);
    for (;;) {
        const TimePoint now = desktop.now();
        for (DWORD i = 0; i < count; ++i) {
            if (objects[i]->signalled(now)) {
                objects[i]->acquire();
                return WAIT_OBJECT_0 + i;
            }
        }
        if (wakeMask != 0) {
            DWORD arrived = self.newMessages;
            if (timerBecameDue(self, now)) {
                arrived |= QS_TIMER;
            }
            if ((arrived & wakeMask) != 0) {
                return WAIT_OBJECT_0 + count;
            }
        }
        if (deadline && now >= *deadline) {
            return WAIT_TIMEOUT;
        }
        std::optional<TimePoint> wake = deadline;
        bool objectsWillWake = false;
        for (const auto& object : objects) {
            objectsWillWake = objectsWillWake || object->wakeTime().has_value();
            wake = earlier(wake, object->wakeTime());
        }
        if ((wakeMask & QS_TIMER) != 0) {
            wake = earlier(wake, nextTimerAfter(self, now));
        }
        const bool forInput = wakeMask != 0 && !objectsWillWake && !deadline;
        waitForChange(lock, self, wake, forInput ? WaitKind::ForInput : WaitKind::Busy);
    }
}
