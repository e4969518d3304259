// The life of threads and processes: host threads started and joined, the end of a thread or a
// process, handle tables, and a thread's wait for a change.
#include "platform/emu/kernel/threads.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/emu/clock/clock.h"

namespace emu::detail {

void stopEverything(Desktop& desktop) {
    std::vector<HostThread> joinable;
    {
        Lock lock(desktop.mutex);
        for (const auto& process : desktop.kernel.processes) {
            endProcess(desktop, lock, *process, 0);
        }
        ++desktop.generation;
        for (auto& [record, host] : desktop.kernel.hostThreads) {
            joinable.push_back(std::move(host));
        }
        desktop.kernel.hostThreads.clear();
        for (auto& host : desktop.kernel.finishedHostThreads) {
            joinable.push_back(std::move(host));
        }
        desktop.kernel.finishedHostThreads.clear();
        desktop.wake();
    }
    for (HostThread& thread : joinable) {
        if (!thread.isCallingThread()) {
            thread.join();
        } else {
            thread.detach();
        }
    }
}

void joinFinishedHostThreads(Desktop& desktop) {
    std::vector<HostThread> finished;
    {
        Lock lock(desktop.mutex);
        finished.swap(desktop.kernel.finishedHostThreads);
    }
    for (HostThread& thread : finished) {
        if (!thread.isCallingThread()) {
            thread.join();
        } else {
            thread.detach();
        }
    }
}

void startHostThread(Desktop& desktop, const std::shared_ptr<ThreadRecord>& thread,
                     std::function<void()> body, std::size_t hostStackBytes) {
    const std::uint64_t startGeneration = desktop.generation;
    thread->managed = true;
    thread->startedIndex = desktop.kernel.startedThreads.size();
    desktop.kernel.startedThreads.push_back(
        {thread->id, thread->process->id, false, thread->stackReservation});
    HostThread host(hostStackBytes, [&desktop, thread, startGeneration, body = std::move(body)] {
        desktop.bindCurrentThread(thread.get(), startGeneration);
        try {
            body();
        } catch (const ProcessEnded&) {
            // The process ended under this thread; the thread simply stops.
        }
        Lock lock = lockDesktopForCleanUp();
        if (desktop.generation == startGeneration) {
            endThread(desktop, lock, *thread);
        }
        auto& hostThreads = desktop.kernel.hostThreads;
        if (const auto own = hostThreads.find(thread.get()); own != hostThreads.end()) {
            desktop.kernel.finishedHostThreads.push_back(std::move(own->second));
            hostThreads.erase(own);
        }
        desktop.bindCurrentThread(nullptr, 0);
    });
    desktop.kernel.hostThreads.emplace(thread.get(), std::move(host));
}

namespace {

// Drops the messages sent by threads of the process that no receiver has taken yet.
void dropMessagesSentBy(Desktop& desktop, const ProcessRecord& process) {
    for (const auto& thread : desktop.kernel.threads) {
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

// What ends with a thread above the kernel: its windows.
void tellThreadEnded(Desktop& desktop, const ThreadRecord& thread) {
    if (desktop.threadEnded != nullptr) {
        desktop.threadEnded(desktop, thread);
    }
}

void markStartedThreadEnded(Desktop& desktop, const ThreadRecord& thread) {
    auto& started = desktop.kernel.startedThreads;
    if (thread.managed && thread.startedIndex < started.size() &&
        started[thread.startedIndex].threadId == thread.id) {
        started[thread.startedIndex].ended = true;
    }
}

void signalEnd(Desktop& desktop, EndObject& end) {
    end.ended = true;
    desktop.wakeWaiters(end);
}

}  // namespace

void endThread(Desktop& desktop, Lock&, ThreadRecord& thread) {
    if (thread.ended) {
        return;
    }
    thread.ended = true;
    markStartedThreadEnded(desktop, thread);
    signalEnd(desktop, *thread.endObject);
    answerWaitingSenders(desktop, thread);
    thread.posted.clear();
    thread.input.clear();
    thread.toPaint.clear();
    thread.timers.clear();
    tellThreadEnded(desktop, thread);
    if (desktop.clock.driver.get() == &thread) {
        desktop.clock.driver.reset();
    }
    std::erase_if(desktop.kernel.threads, [&](const auto& each) { return each.get() == &thread; });
    desktop.notifyObservers();
    advanceClockIfDriverWaits(desktop);
}

void endProcess(Desktop& desktop, Lock& lock, ProcessRecord& process, UINT exitCode) {
    if (process.ended) {
        return;
    }
    process.ended = true;
    process.exitCode = exitCode;
    signalEnd(desktop, *process.endObject);
    process.handles.clear();
    if (process.endHostProgram) {
        std::exchange(process.endHostProgram, nullptr)();
    }
    dropMessagesSentBy(desktop, process);
    for (const auto& thread : desktop.kernel.threads) {
        if (thread->process.get() == &process) {
            // Windows of the process vanish at once; the threads stop at their next call.
            tellThreadEnded(desktop, *thread);
            answerWaitingSenders(desktop, *thread);
            thread->timers.clear();
            desktop.wake(*thread);
        }
    }
    desktop.emit(
        {control::DesktopEvent::Kind::ProcessEnded, nullptr, process.id, exitCode, "", ""});
    (void)lock;
}

void stopIfProcessEnded(const ThreadRecord& thread) {
    if (thread.process->ended && std::uncaught_exceptions() == 0) {
        throw ProcessEnded{};
    }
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

void waitForChange(Lock& lock, ThreadRecord& self, std::optional<TimePoint> until, WaitKind kind) {
    Desktop& desktop = Desktop::instance();
    stopIfProcessEnded(self);
    if (until && desktop.now() >= *until) {
        return;
    }
    self.blocked = true;
    self.woken = false;
    self.blockedKind = kind;
    self.blockedUntil = until;
    desktop.notifyObservers();
    advanceClockIfDriverWaits(desktop);
    const std::uint64_t generation = desktop.generation;
    while (!self.woken && generation == desktop.generation) {
        if (until && !desktop.clock.manual) {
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
    stopIfProcessEnded(self);
}

}  // namespace emu::detail

namespace emu::control {

using namespace emu::detail;

DWORD defaultProcessId() {
    Lock lock = lockDesktop();
    return Desktop::instance().kernel.defaultProcess->id;
}

std::uint64_t wakeUps(DWORD threadId) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    for (const auto& thread : desktop.kernel.threads) {
        if (thread->id == threadId) {
            return thread->wakeUps;
        }
    }
    return 0;
}

std::vector<StartedThread> startedThreads() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    return desktop.kernel.startedThreads;
}

}  // namespace emu::control
