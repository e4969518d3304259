// The desktop itself: its one instance, its lock, its wake-ups and the thread a host thread acts
// as.
#include "platform/emu/desktop/desktop.h"

#include "common/ascii_case.h"
#include "common/cp936_bytes.h"

#include <exception>
#include <utility>

namespace emu::detail {
namespace {

// The emulated thread a host thread acts as, valid for one generation of the desktop. Plain
// values on purpose: they must stay readable while the host process exits, when handlers that
// the C runtime calls at exit may still reach the desktop.
thread_local std::uint64_t boundGeneration = 0;
thread_local ThreadRecord* boundThread = nullptr;

constexpr std::uintptr_t kFirstInstance = 0x400000;

}  // namespace

Desktop& Desktop::instance() {
    static Desktop desktop;
    return desktop;
}

void Desktop::wake() {
    for (const auto& thread : kernel.threads) {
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

void Desktop::emit(control::DesktopEvent event) {
    events.push_back(event);
    notifyObservers();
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
    ids.nextHandleValue += 4;
    return reinterpret_cast<HWND>(ids.nextHandleValue);
}

HANDLE Desktop::newKernelHandle() {
    ids.nextHandleValue += 4;
    return reinterpret_cast<HANDLE>(ids.nextHandleValue);
}

DWORD Desktop::newId() {
    ids.nextId += 4;
    return ids.nextId;
}

void Desktop::bindCurrentThread(ThreadRecord* thread, std::uint64_t threadGeneration) {
    boundGeneration = threadGeneration;
    boundThread = thread;
}

std::shared_ptr<ProcessRecord> Desktop::newProcess(std::string imagePath) {
    auto process = std::make_shared<ProcessRecord>();
    process->id = newId();
    process->imagePath = std::move(imagePath);
    process->instance = reinterpret_cast<HINSTANCE>(kFirstInstance);
    process->currentDirectory = "C:\\Users\\User";
    kernel.processes.push_back(process);
    return process;
}

std::shared_ptr<ThreadRecord> Desktop::newThread(const std::shared_ptr<ProcessRecord>& process) {
    auto thread = std::make_shared<ThreadRecord>();
    thread->id = newId();
    thread->process = process;
    thread->lastQueueCheck = now();
    kernel.threads.push_back(thread);
    return thread;
}

std::shared_ptr<ThreadRecord> Desktop::currentThreadShared(const Lock&) {
    if (boundGeneration != generation || boundThread == nullptr) {
        bindCurrentThread(newThread(kernel.defaultProcess).get(), generation.load());
    }
    // The desktop keeps every thread record of the current generation alive.
    return boundThread->shared_from_this();
}

ThreadRecord& Desktop::currentThread(const Lock& lock) {
    return *currentThreadShared(lock);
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

}  // namespace emu::detail
