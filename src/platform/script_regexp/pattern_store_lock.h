// The lock of the compiled patterns that every thread shares, for std::lock_guard. The shipped
// Windows build's C++ library (MinGW's in its Win32 thread model) has no std::mutex, so there it
// is the platform's slim reader/writer lock, taken exclusively.
#pragma once

#include "platform/win32.h"

#include <mutex>

namespace lornette::script_regexp::pcre2 {

#ifdef _WIN32
class PatternStoreLock {
  public:
    PatternStoreLock() = default;
    PatternStoreLock(const PatternStoreLock&) = delete;
    PatternStoreLock& operator=(const PatternStoreLock&) = delete;

    void lock() { AcquireSRWLockExclusive(&lock_); }
    void unlock() { ReleaseSRWLockExclusive(&lock_); }

  private:
    SRWLOCK lock_ = SRWLOCK_INIT;
};
#else
using PatternStoreLock = std::mutex;
#endif

}  // namespace lornette::script_regexp::pcre2
