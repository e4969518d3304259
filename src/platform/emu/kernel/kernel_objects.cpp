// Kernel objects and the calls on the calling thread: events, waitable timers, handles, the
// last error, thread creation and the end of the process.
#include <algorithm>

#include "platform/emu/kernel/threads.h"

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

}  // namespace emu::detail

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

namespace {

constexpr std::size_t kKibibyte = 1024;
constexpr std::size_t kMebibyte = 1024 * kKibibyte;
// The stack reservation the image's header gives every thread that asks for no other: the
// linker's default.
constexpr std::size_t kDefaultStackReservation = kMebibyte;
// What a reservation is rounded to: the allocation granularity.
constexpr std::size_t kAllocationGranularity = 64 * kKibibyte;
constexpr std::size_t kPageBytes = 4 * kKibibyte;

std::size_t roundedUp(std::size_t size, std::size_t multiple) {
    return (size + multiple - 1) / multiple * multiple;
}

// What Windows reserves for the stack of a thread that CreateThread starts ("Thread Stack Size").
std::size_t stackReservation(std::size_t stackSize, DWORD creationFlags) {
    if (stackSize == 0) {
        return kDefaultStackReservation;
    }
    if ((creationFlags & STACK_SIZE_PARAM_IS_A_RESERVATION) != 0) {
        return roundedUp(stackSize, kAllocationGranularity);
    }
    const std::size_t commit = roundedUp(stackSize, kPageBytes);
    return commit >= kDefaultStackReservation ? roundedUp(commit, kMebibyte)
                                              : kDefaultStackReservation;
}

// Instrumented code takes several times the stack of the code it instruments.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t kInstrumentedStackFactor = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr std::size_t kInstrumentedStackFactor = 4;
#else
constexpr std::size_t kInstrumentedStackFactor = 1;
#endif
#else
constexpr std::size_t kInstrumentedStackFactor = 1;
#endif
// The host takes its thread's own storage (thread-local variables, a guard page) out of the
// stack it is given; on Windows these lie outside the reservation.
constexpr std::size_t kHostThreadStorage = 64 * kKibibyte;

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, std::size_t stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId) {
    Desktop& desktop = Desktop::instance();
    joinFinishedHostThreads(desktop);
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    if (self.process->ended || start == nullptr) {
        self.lastError = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    if (desktop.kernel.threadStartsFail) {
        self.lastError = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    auto thread = desktop.newThread(self.process);
    thread->stackReservation = stackReservation(stackSize, creationFlags);
    const HANDLE handle = addHandle(desktop, *self.process, thread->endObject);
    if (threadId != nullptr) {
        *threadId = thread->id;
    }
    startHostThread(
        desktop, thread, [start, parameter] { start(parameter); },
        thread->stackReservation * kInstrumentedStackFactor + kHostThreadStorage);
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

// The process ends for the whole desktop first; then the calling thread unwinds to its entry,
// running the destructors on its way that Windows would not run (see the declaration).
void ExitProcess(UINT exitCode) {
    {
        Desktop& desktop = Desktop::instance();
        Lock lock = lockDesktop();
        endProcess(desktop, lock, *desktop.currentThread(lock).process, exitCode);
    }
    throw ProcessEnded{};
}

HANDLE CreateWaitableTimerA(LPSECURITY_ATTRIBUTES, BOOL manualReset, LPCSTR) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (desktop.kernel.waitableTimersFail) {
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
        if (auto existing = desktop.kernel.namedEvents[eventName].lock()) {
            self.lastError = ERROR_ALREADY_EXISTS;
            return addHandle(desktop, *self.process, existing);
        }
    }
    auto event = std::make_shared<EventObject>();
    event->manualReset = manualReset != FALSE;
    event->state = initialState != FALSE;
    event->name = eventName;
    if (!eventName.empty()) {
        desktop.kernel.namedEvents[eventName] = event;
    }
    self.lastError = ERROR_SUCCESS;
    return addHandle(desktop, *self.process, event);
}

HANDLE OpenEventA(DWORD, BOOL, LPCSTR name) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const auto found =
        name != nullptr ? desktop.kernel.namedEvents.find(name) : desktop.kernel.namedEvents.end();
    std::shared_ptr<EventObject> event;
    if (found != desktop.kernel.namedEvents.end()) {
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

void emu::control::setWaitableTimersFail(bool fail) {
    Lock lock = lockDesktop();
    Desktop::instance().kernel.waitableTimersFail = fail;
}

void emu::control::setThreadStartsFail(bool fail) {
    Lock lock = lockDesktop();
    Desktop::instance().kernel.threadStartsFail = fail;
}
