#include "platform/emu/desktop.h"

#include "common/ascii_case.h"
#include "common/cp936_bytes.h"

#include "platform/emu/system_classes.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

namespace emu::detail {
namespace {

// The emulated thread a host thread acts as, valid for one generation of the desktop. Plain
// values on purpose: they must stay readable while the host process exits, when handlers that
// the C runtime calls at exit may still reach the desktop.
thread_local std::uint64_t boundGeneration = 0;
thread_local ThreadRecord* boundThread = nullptr;

void bind(std::uint64_t generation, ThreadRecord* thread) {
    boundGeneration = generation;
    boundThread = thread;
}

// The desktop's own shell, where host threads that were not started through the desktop act.
constexpr const char* kDefaultImagePath = "C:\\Windows\\explorer.exe";
constexpr std::uintptr_t kFirstInstance = 0x400000;

}  // namespace

Desktop& Desktop::instance() {
    static Desktop desktop;
    return desktop;
}

Desktop::Desktop() {
    registerSystemClasses(*this);
    defaultProcess = newProcess(kDefaultImagePath);
    resetDesktopSettings(*this);
}

Desktop::~Desktop() {
    stopEverything(*this);
    removeDesktopFiles();
}

void stopEverything(Desktop& desktop) {
    std::vector<std::thread> joinable;
    {
        Lock lock(desktop.mutex);
        for (const auto& process : desktop.processes) {
            desktop.endProcess(lock, *process, 0);
        }
        ++desktop.generation;
        for (auto& [record, host] : desktop.hostThreads) {
            joinable.push_back(std::move(host));
        }
        desktop.hostThreads.clear();
        for (auto& host : desktop.finishedHostThreads) {
            joinable.push_back(std::move(host));
        }
        desktop.finishedHostThreads.clear();
        desktop.wake();
    }
    for (std::thread& thread : joinable) {
        if (thread.get_id() != std::this_thread::get_id()) {
            thread.join();
        } else {
            thread.detach();
        }
    }
}

void joinFinishedHostThreads(Desktop& desktop) {
    std::vector<std::thread> finished;
    {
        Lock lock(desktop.mutex);
        finished.swap(desktop.finishedHostThreads);
    }
    for (std::thread& thread : finished) {
        if (thread.get_id() != std::this_thread::get_id()) {
            thread.join();
        } else {
            thread.detach();
        }
    }
}

void Desktop::wake() {
    for (const auto& thread : threads) {
        wake(*thread);
    }
    notifyObservers();
}

void Desktop::wake(ThreadRecord& thread) {
    if (thread.blocked && !thread.woken) {
        ++thread.wakeUps;
    }
    thread.woken = true;
    thread.wakeup.notify_one();
}

void Desktop::wakeWaiters(KernelObject& object) {
    for (ThreadRecord* waiter : object.waiters) {
        wake(*waiter);
    }
}

void Desktop::notifyObservers() {
    changed.notify_all();
    restChanged.notify_all();
}

TimePoint Desktop::now() const {
    if (manualClock) {
        return epoch + Clock::duration(manualTime.load());
    }
    return Clock::now();
}

void Desktop::setManualTime(TimePoint time) {
    manualTime = (time - epoch).count();
    for (const auto& thread : threads) {
        if (thread->blocked && thread->blockedUntil && *thread->blockedUntil <= time) {
            wake(*thread);
        }
    }
    notifyObservers();
}

namespace {

bool resting(const Desktop& desktop, const ThreadRecord& thread) {
    if (!thread.blocked || thread.woken) {
        return false;
    }
    return desktop.manualClock || thread.blockedKind == WaitKind::ForInput ||
           !thread.blockedUntil.has_value();
}

}  // namespace

bool Desktop::atRest() const {
    return std::all_of(threads.begin(), threads.end(), [&](const auto& thread) {
        return !thread->managed || thread->ended || thread->process->ended ||
               thread.get() == clockDriver.get() || resting(*this, *thread);
    });
}

void Desktop::advanceClockIfDriverWaits() {
    if (!manualClock || !clockDriver || !resting(*this, *clockDriver) || !atRest()) {
        return;
    }
    std::optional<TimePoint> earliest;
    for (const auto& thread : threads) {
        if (thread->blocked && thread->blockedUntil &&
            (!earliest || *thread->blockedUntil < *earliest)) {
            earliest = thread->blockedUntil;
        }
    }
    if (earliest) {
        setManualTime(std::max(*earliest, now()));
    }
}

namespace {

bool callerEnded(const Desktop& desktop) {
    return boundThread != nullptr && boundGeneration == desktop.generation &&
           boundThread->process->ended && std::uncaught_exceptions() == 0;
}

}  // namespace

Lock lockDesktop() {
    Desktop& desktop = Desktop::instance();
    Lock lock(desktop.mutex);
    if (callerEnded(desktop)) {
        lock.unlock();
        throw ProcessEnded{};
    }
    return lock;
}

void stopIfCallerEnded() {
    if (callerEnded(Desktop::instance())) {
        throw ProcessEnded{};
    }
}

Lock lockDesktopForCleanUp() {
    return Lock(Desktop::instance().mutex);
}

HWND Desktop::newWindowHandle() {
    nextHandleValue += 4;
    return reinterpret_cast<HWND>(nextHandleValue);
}

HANDLE Desktop::newKernelHandle() {
    nextHandleValue += 4;
    return reinterpret_cast<HANDLE>(nextHandleValue);
}

DWORD Desktop::newId() {
    nextId += 4;
    return nextId;
}

std::shared_ptr<ThreadRecord> Desktop::currentThreadShared(const Lock&) {
    if (boundGeneration != generation || boundThread == nullptr) {
        bind(generation.load(), newThread(defaultProcess).get());
    }
    // The desktop keeps every thread record of the current generation alive.
    return boundThread->shared_from_this();
}

ThreadRecord& Desktop::currentThread(const Lock& lock) {
    return *currentThreadShared(lock);
}

WindowRecord* Desktop::find(HWND window) {
    const auto found = windows.find(window);
    return found == windows.end() ? nullptr : &found->second;
}

void Desktop::emit(control::DesktopEvent event) {
    events.push_back(event);
    notifyObservers();
}

std::shared_ptr<ProcessRecord> Desktop::newProcess(std::string imagePath) {
    auto process = std::make_shared<ProcessRecord>();
    process->id = newId();
    process->imagePath = std::move(imagePath);
    process->instance = reinterpret_cast<HINSTANCE>(kFirstInstance);
    process->currentDirectory = "C:\\Users\\User";
    processes.push_back(process);
    return process;
}

std::shared_ptr<ThreadRecord> Desktop::newThread(const std::shared_ptr<ProcessRecord>& process) {
    auto thread = std::make_shared<ThreadRecord>();
    thread->id = newId();
    thread->process = process;
    thread->lastQueueCheck = now();
    threads.push_back(thread);
    return thread;
}

void Desktop::startHostThread(const std::shared_ptr<ThreadRecord>& thread,
                              std::function<void()> body) {
    const std::uint64_t startGeneration = generation;
    thread->managed = true;
    std::thread host([this, thread, startGeneration, body = std::move(body)] {
        bind(startGeneration, thread.get());
        try {
            body();
        } catch (const ProcessEnded&) {
            // The process ended under this thread; the thread simply stops.
        }
        Lock lock = lockDesktopForCleanUp();
        if (generation == startGeneration) {
            endThread(lock, *thread);
        }
        if (const auto own = hostThreads.find(thread.get()); own != hostThreads.end()) {
            finishedHostThreads.push_back(std::move(own->second));
            hostThreads.erase(own);
        }
        bind(0, nullptr);
    });
    hostThreads.emplace(thread.get(), std::move(host));
}

namespace {

// Drops the messages sent by threads of the process that no receiver has taken yet.
void dropMessagesSentBy(Desktop& desktop, const ProcessRecord& process) {
    for (const auto& thread : desktop.threads) {
        std::erase_if(thread->inbox, [&](const std::shared_ptr<SentMessage>& sent) {
            return sent->sender && sent->sender->process.get() == &process;
        });
    }
}

void answerWaitingSenders(Desktop& desktop, ThreadRecord& thread) {
    for (auto& sent : thread.inbox) {
        sent->done = true;
        if (sent->sender) {
            desktop.wake(*sent->sender);
        }
    }
    thread.inbox.clear();
}

void destroyTopLevelWindowsOf(Desktop& desktop, const ThreadRecord& thread) {
    std::vector<HWND> owned;
    for (const auto& [handle, window] : desktop.windows) {
        if (window.thread.get() == &thread && window.parent == nullptr) {
            owned.push_back(handle);
        }
    }
    for (HWND window : owned) {
        destroyWindowSilently(desktop, window);
    }
}

void signalEnd(Desktop& desktop, EndObject& end) {
    end.ended = true;
    desktop.wakeWaiters(end);
}

void releaseOncePerHostKey(Desktop& desktop, ProcessRecord& process) {
    if (process.oncePerHostKey.empty()) {
        return;
    }
    const bool threadsLeft =
        std::any_of(desktop.threads.begin(), desktop.threads.end(),
                    [&](const auto& t) { return t->process.get() == &process; });
    const auto holder = desktop.oncePerHostHolders.find(process.oncePerHostKey);
    if (!threadsLeft && holder != desktop.oncePerHostHolders.end() &&
        holder->second == process.id) {
        desktop.oncePerHostHolders.erase(holder);
    }
}

}  // namespace

void Desktop::endThread(Lock&, ThreadRecord& thread) {
    if (thread.ended) {
        return;
    }
    thread.ended = true;
    signalEnd(*this, *thread.endObject);
    answerWaitingSenders(*this, thread);
    thread.posted.clear();
    thread.timers.clear();
    destroyTopLevelWindowsOf(*this, thread);
    if (clockDriver.get() == &thread) {
        clockDriver.reset();
    }
    const std::shared_ptr<ProcessRecord> process = thread.process;
    std::erase_if(threads, [&](const auto& each) { return each.get() == &thread; });
    if (process->ended) {
        releaseOncePerHostKey(*this, *process);
    }
    notifyObservers();
    advanceClockIfDriverWaits();
}

void Desktop::endProcess(Lock& lock, ProcessRecord& process, UINT exitCode) {
    if (process.ended) {
        return;
    }
    process.ended = true;
    process.exitCode = exitCode;
    signalEnd(*this, *process.endObject);
    process.handles.clear();
    if (process.endHostProgram) {
        std::exchange(process.endHostProgram, nullptr)();
    }
    dropMessagesSentBy(*this, process);
    for (const auto& thread : threads) {
        if (thread->process.get() == &process) {
            // Windows of the process vanish at once; the threads stop at their next call.
            destroyTopLevelWindowsOf(*this, *thread);
            answerWaitingSenders(*this, *thread);
            thread->timers.clear();
            wake(*thread);
        }
    }
    releaseOncePerHostKey(*this, process);
    emit({control::DesktopEvent::Kind::ProcessEnded, nullptr, process.id, exitCode, "", ""});
    (void)lock;
}

void Desktop::stopIfProcessEnded(const ThreadRecord& thread) const {
    if (thread.process->ended && std::uncaught_exceptions() == 0) {
        throw ProcessEnded{};
    }
}

std::string lowerAscii(std::string_view text) {
    return lornette::ascii::lowerEveryByte(text);
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return lornette::ascii::equalFoldingEveryByte(a, b);
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (cp936::isWindowsLeadByte(a[i])) {
            if (x != y || i + 1 >= a.size() || a[i + 1] != b[i + 1]) {
                return false;
            }
            ++i;
        } else if (lower(x) != lower(y)) {
            return false;
        }
    }
    return true;
}

HANDLE addHandle(Desktop& desktop, ProcessRecord& process, std::shared_ptr<KernelObject> object) {
    const HANDLE handle = desktop.newKernelHandle();
    process.handles.emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<KernelObject> findHandle(ProcessRecord& process, HANDLE handle) {
    const auto found = process.handles.find(handle);
    return found == process.handles.end() ? nullptr : found->second;
}

}  // namespace emu::detail

namespace emu::control {

using namespace emu::detail;

void reset() {
    Desktop& desktop = Desktop::instance();
    stopEverything(desktop);
    Lock lock = lockDesktop();
    desktop.windows.clear();
    desktop.topLevel.clear();
    desktop.registeredMessages.clear();
    desktop.namedEvents.clear();
    desktop.processes.clear();
    desktop.threads.clear();
    desktop.oncePerHostHolders.clear();
    desktop.clockDriver.reset();
    desktop.manualClock = false;
    desktop.injectedInput.clear();
    desktop.foregroundRequests.clear();
    desktop.recordedMessages.clear();
    desktop.foregroundRequestTimes.clear();
    desktop.waitableTimersFail = false;
    desktop.snapshotNewestFirst = false;
    desktop.openedRegistryKeys.clear();
    desktop.postedMessages.clear();
    desktop.events.clear();
    forgetClipboard(desktop);
    desktop.hostMappings.clear();
    desktop.foreground = nullptr;
    desktop.lastInputProcess = 0;
    desktop.foregroundAllowed.clear();
    desktop.foregroundAllowedToAny = false;
    desktop.screenWidth = 1920;
    desktop.screenHeight = 1080;
    desktop.cursor = {960, 540};
    desktop.defaultProcess = desktop.newProcess(kDefaultImagePath);
    resetDesktopSettings(desktop);
}

void setScreenSize(int width, int height) {
    Lock lock = lockDesktop();
    Desktop::instance().screenWidth = width;
    Desktop::instance().screenHeight = height;
}

void setWaitableTimersFail(bool fail) {
    Lock lock = lockDesktop();
    Desktop::instance().waitableTimersFail = fail;
}

DWORD defaultProcessId() {
    Lock lock = lockDesktop();
    return Desktop::instance().defaultProcess->id;
}

void useManualClock() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (!desktop.manualClock) {
        desktop.manualTime = (Clock::now() - desktop.epoch).count();
        desktop.manualClock = true;
        desktop.wake();  // waits with a real-time deadline look again
    }
}

namespace {

// The earliest time a blocked thread waits for, if any does.
std::optional<TimePoint> nextDueTime(const Desktop& desktop) {
    std::optional<TimePoint> earliest;
    for (const auto& thread : desktop.threads) {
        if (thread->blocked && !thread->woken && thread->blockedUntil &&
            (!earliest || *thread->blockedUntil < *earliest)) {
            earliest = thread->blockedUntil;
        }
    }
    return earliest;
}

// How long the clock's helpers wait for the desktop to come to rest after each step.
constexpr std::chrono::seconds kRestBound{20};

// Moves the manual clock through every due time up to `target`, letting the desktop come to rest
// at each; with `stopEarly` it stays at the last due time instead of going on to the target.
bool advanceThroughDueTimes(std::chrono::milliseconds by, bool stopEarly) {
    Desktop& desktop = Desktop::instance();
    TimePoint target;
    {
        Lock lock = lockDesktop();
        if (!desktop.manualClock) {
            return false;
        }
        target = desktop.now() + by;
    }
    for (;;) {
        if (!waitUntilIdle(kRestBound)) {
            return false;
        }
        Lock lock = lockDesktop();
        const auto next = nextDueTime(desktop);
        if (!next || *next > target) {
            if (!stopEarly) {
                desktop.setManualTime(std::max(target, desktop.now()));
            }
            lock.unlock();
            return waitUntilIdle(kRestBound);
        }
        desktop.setManualTime(std::max(*next, desktop.now()));
    }
}

}  // namespace

bool advanceClock(std::chrono::milliseconds by) {
    return advanceThroughDueTimes(by, false);
}

bool runUntilIdleAdvancingClock(std::chrono::milliseconds limit) {
    return advanceThroughDueTimes(limit, true);
}

void advanceClockWhenCallerWaits() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    desktop.clockDriver = desktop.currentThreadShared(lock);
}

std::uint64_t wakeUps(DWORD threadId) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    for (const auto& thread : desktop.threads) {
        if (thread->id == threadId) {
            return thread->wakeUps;
        }
    }
    return 0;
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
