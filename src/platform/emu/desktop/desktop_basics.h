// What every part of the emulated desktop's inner state speaks of: its clock and lock, and how
// a thread of an ended process stops.
#pragma once

#include <chrono>
#include <mutex>

namespace emu::detail {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Lock = std::unique_lock<std::mutex>;

struct ProcessRecord;
struct ThreadRecord;

// Thrown on a thread whose process has ended, at its next call into the desktop: no call returns
// into the code of an ended process. The host thread's entry catches it. On its way it unwinds
// program code, whose destructors run, which on Windows they would not (ExitProcess in
// api/kernel.h says why).
struct ProcessEnded {};

// What a blocked thread waits for. A wait for input is one that only other threads or the user
// can end (window timers aside); a timed wait ends by itself when its time comes.
enum class WaitKind { Busy, ForInput };

}  // namespace emu::detail
