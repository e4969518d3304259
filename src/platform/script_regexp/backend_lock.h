// The lock of what the backend's threads share (compiled patterns, JIT stacks), for
// std::lock_guard. The shipped Windows build's C++ library (MinGW's in its Win32 thread model) has
// no std::mutex, so there it is the platform's slim reader/writer lock, taken exclusively.
#pragma once

#include "platform/win32.h"

#include <mutex>

namespace lornette::script_regexp::pcre2 {

#ifdef _WIN32
class BackendLock {
  public:
    BackendLock() = default;
    BackendLock(const BackendLock&) = delete;
    BackendLock& operator=(const BackendLock&) = delete;

    void lock() { AcquireSRWLockExclusive(&lock_); }
    void unlock() { ReleaseSRWLockExclusive(&lock_); }

  private:
    SRWLOCK lock_ = SRWLOCK_INIT;
};
#else
using BackendLock = std::mutex;
#endif

}  // namespace lornette::script_regexp::pcre2
