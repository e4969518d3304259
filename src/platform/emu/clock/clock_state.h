// The emulated desktop's clock: real time, or a manual clock that tests move forward.
#pragma once

#include <atomic>
#include <memory>

#include "platform/emu/desktop/desktop_basics.h"

namespace emu::detail {

// An atomic value that a fresh part can be assigned over: what the clock keeps is read without
// the desktop's lock (GetTickCount takes none), so it must stay atomic.
template <typename T>
class AtomicValue {
  public:
    AtomicValue(T value = T{}) : value_(value) {}
    AtomicValue(const AtomicValue& other) : value_(other.load()) {}
    AtomicValue& operator=(const AtomicValue& other) {
        value_ = other.load();
        return *this;
    }
    AtomicValue& operator=(T value) {
        value_ = value;
        return *this;
    }
    T load() const { return value_.load(); }
    operator T() const { return load(); }

  private:
    std::atomic<T> value_;
};

struct ClockState {
    // Where the clock's time counts from. A reset keeps it: tick counts go on across a reset as
    // the host's time does.
    TimePoint epoch = Clock::now();
    AtomicValue<bool> manual = false;
    AtomicValue<Clock::rep> manualTime = 0;  // time since the epoch, when manual
    // The thread whose own waits let the manual clock jump to the next due time, if any.
    std::shared_ptr<ThreadRecord> driver;

    TimePoint now() const {
        return manual ? epoch + Clock::duration(manualTime.load()) : Clock::now();
    }
};

}  // namespace emu::detail
