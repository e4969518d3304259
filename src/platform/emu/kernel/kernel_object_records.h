// Kernel objects of the emulated desktop: events, waitable timers, and the end of a thread or
// process, each with the threads that wait on it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/emu/desktop/desktop_basics.h"

namespace emu::detail {

struct KernelObject {
    virtual ~KernelObject() = default;
    // The threads blocked in a wait on this object, woken when it changes.
    std::vector<ThreadRecord*> waiters;
    // Whether a wait on the object would be satisfied now.
    virtual bool signalled(TimePoint now) const = 0;
    // Called when a wait was satisfied by this object (auto-reset objects reset here).
    virtual void acquire() {}
    // When the object becomes signalled by itself (timers), if it will.
    virtual std::optional<TimePoint> wakeTime() const { return std::nullopt; }
};

struct EventObject final : KernelObject {
    bool manualReset = false;
    bool state = false;
    std::string name;
    bool signalled(TimePoint) const override { return state; }
    void acquire() override {
        if (!manualReset) {
            state = false;
        }
    }
};

struct WaitableTimerObject final : KernelObject {
    bool manualReset = false;
    std::optional<TimePoint> due;
    std::chrono::milliseconds period{0};
    bool signalled(TimePoint now) const override { return due && now >= *due; }
    void acquire() override;
    std::optional<TimePoint> wakeTime() const override { return due; }
};

// Signalled once the thread or process it stands for has ended.
struct EndObject final : KernelObject {
    bool ended = false;
    bool signalled(TimePoint) const override { return ended; }
};

}  // namespace emu::detail
