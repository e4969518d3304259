// The desktop's clock: real time or the manual clock, the tick count, and the rest of the
// desktop's threads that lets the manual clock move on.
#include "platform/emu/clock/clock.h"

#include <algorithm>
#include <chrono>

namespace emu::detail {

using emu::control::TimerPauses;

namespace {

// SetTimer raises shorter intervals to this one.
constexpr std::chrono::milliseconds kShortestTimerInterval{USER_TIMER_MINIMUM};

// On real time a wait that has reached its time is over, however late the host runs the thread;
// and a window timer of the shortest interval is a turn the thread asked for as soon as nothing
// more urgent waits, not a time to wait for (programs defer work behind input that way).
bool turnComing(const Desktop& desktop, const ThreadRecord& thread) {
    if (desktop.clock.manual) {
        return false;
    }
    return (thread.blockedUntil && *thread.blockedUntil <= desktop.now()) ||
           std::any_of(thread.timers.begin(), thread.timers.end(), [](const WindowTimer& timer) {
               return timer.interval <= kShortestTimerInterval;
           });
}

bool resting(const Desktop& desktop, const ThreadRecord& thread,
             TimerPauses timerPauses = TimerPauses::Busy) {
    if (!thread.blocked || thread.woken || turnComing(desktop, thread)) {
        return false;
    }
    const bool timerPause = timerPauses == TimerPauses::Resting && thread.timerMessages > 0;
    return desktop.clock.manual || timerPause || thread.blockedKind == WaitKind::ForInput ||
           !thread.blockedUntil.has_value();
}

bool counted(const Desktop& desktop, const ThreadRecord& thread) {
    return thread.managed && !thread.ended && !thread.process->ended &&
           &thread != desktop.clock.driver.get();
}

// The earliest time a blocked thread waits for, if any does; with `awake`, also of threads woken
// but not yet running.
std::optional<TimePoint> earliestDueTime(const Desktop& desktop, bool awake) {
    std::optional<TimePoint> earliest;
    for (const auto& thread : desktop.kernel.threads) {
        if (thread->blocked && (awake || !thread->woken) && thread->blockedUntil &&
            (!earliest || *thread->blockedUntil < *earliest)) {
            earliest = thread->blockedUntil;
        }
    }
    return earliest;
}

}  // namespace

void setManualTime(Desktop& desktop, TimePoint time) {
    desktop.clock.manualTime = (time - desktop.clock.epoch).count();
    for (const auto& thread : desktop.kernel.threads) {
        if (thread->blocked && thread->blockedUntil && *thread->blockedUntil <= time) {
            desktop.wake(*thread);
        }
    }
    desktop.notifyObservers();
}

bool atRest(const Desktop& desktop, TimerPauses timerPauses) {
    const auto& threads = desktop.kernel.threads;
    return std::all_of(threads.begin(), threads.end(), [&](const auto& thread) {
        return !counted(desktop, *thread) || resting(desktop, *thread, timerPauses);
    });
}

void advanceClockIfDriverWaits(Desktop& desktop) {
    const ClockState& clock = desktop.clock;
    if (!clock.manual || !clock.driver || !resting(desktop, *clock.driver) || !atRest(desktop)) {
        return;
    }
    if (const auto earliest = earliestDueTime(desktop, true)) {
        setManualTime(desktop, std::max(*earliest, desktop.now()));
    }
}

DWORD tickCount(const Desktop& desktop) {
    // Like the real tick count, it does not start at zero.
    constexpr std::int64_t kTicksAtStart = 10'000'000;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(desktop.now() - desktop.clock.epoch);
    return static_cast<DWORD>(kTicksAtStart + elapsed.count());
}

}  // namespace emu::detail

using namespace emu::detail;

DWORD GetTickCount() {
    stopIfCallerEnded();
    return tickCount(Desktop::instance());
}

namespace emu::control {

bool waitUntilIdle(std::chrono::milliseconds timeout) {
    return waitUntilIdle(timeout, TimerPauses::Busy);
}

bool waitUntilIdle(std::chrono::milliseconds timeout, TimerPauses timerPauses) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    return desktop.restChanged.wait_for(lock, timeout,
                                        [&] { return atRest(desktop, timerPauses); });
}

std::vector<ActiveThread> activeThreads() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    std::vector<ActiveThread> active;
    for (const auto& thread : desktop.kernel.threads) {
        if (counted(desktop, *thread) && !resting(desktop, *thread)) {
            const bool timed = thread->blocked && !thread->woken && thread->blockedUntil;
            active.push_back({thread->id, thread->process->id, thread->process->imagePath, timed,
                              thread->timerMessages > 0});
        }
    }
    return active;
}

bool waitsForInput(DWORD threadId) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    for (const auto& thread : desktop.kernel.threads) {
        if (thread->id == threadId) {
            return thread->blocked && !thread->woken && thread->blockedKind == WaitKind::ForInput;
        }
    }
    return false;
}

void useManualClock() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (!desktop.clock.manual) {
        desktop.clock.manualTime = (Clock::now() - desktop.clock.epoch).count();
        desktop.clock.manual = true;
        desktop.wake();  // waits with a real-time deadline look again
    }
}

namespace {

// How long the clock's helpers wait for the desktop to come to rest after each step.
constexpr std::chrono::seconds kRestBound{20};

// Moves the manual clock through every due time up to `target`, letting the desktop come to rest
// at each; with `stopEarly` it stays at the last due time instead of going on to the target.
bool advanceThroughDueTimes(std::chrono::milliseconds by, bool stopEarly) {
    Desktop& desktop = Desktop::instance();
    TimePoint target;
    {
        Lock lock = lockDesktop();
        if (!desktop.clock.manual) {
            return false;
        }
        target = desktop.now() + by;
    }
    for (;;) {
        if (!waitUntilIdle(kRestBound)) {
            return false;
        }
        Lock lock = lockDesktop();
        const auto next = earliestDueTime(desktop, false);
        if (!next || *next > target) {
            if (!stopEarly) {
                setManualTime(desktop, std::max(target, desktop.now()));
            }
            lock.unlock();
            return waitUntilIdle(kRestBound);
        }
        setManualTime(desktop, std::max(*next, desktop.now()));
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
    desktop.clock.driver = desktop.currentThreadShared(lock);
}

}  // namespace emu::control
