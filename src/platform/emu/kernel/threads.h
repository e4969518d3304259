// Threads and processes of the emulated desktop: the host threads behind them, their ends, their
// handle tables and their waits.
#pragma once

#include <functional>
#include <optional>

#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

// Starts a host thread that runs `body` as the emulated thread `thread`, on a stack of
// `hostStackBytes` (0: the host's default); with the desktop locked. When the body ends, the
// thread ends and its host thread is joined by the next thread start or reset.
void startHostThread(Desktop& desktop, const std::shared_ptr<ThreadRecord>& thread,
                     std::function<void()> body, std::size_t hostStackBytes = 0);
// Ends a process: its windows vanish without messages, its handles close, what its threads
// sent and nobody took yet is dropped, waits on it are satisfied, and its threads stop at
// their next call into the desktop.
void endProcess(Desktop& desktop, Lock& lock, ProcessRecord& process, UINT exitCode);
void endThread(Desktop& desktop, Lock& lock, ThreadRecord& thread);
// Throws ProcessEnded when the thread's process has ended and the thread is not already
// unwinding.
void stopIfProcessEnded(const ThreadRecord& thread);
// Ends every process and waits for the host threads.
void stopEverything(Desktop& desktop);
// Joins the host threads that have finished.
void joinFinishedHostThreads(Desktop& desktop);

// Handle table access for the calling thread's process.
HANDLE addHandle(Desktop& desktop, ProcessRecord& process, std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> findHandle(ProcessRecord& process, HANDLE handle);

// Blocks until woken or until `until` (by the desktop's clock), whichever first; throws when the
// process ends meanwhile.
void waitForChange(Lock& lock, ThreadRecord& self, std::optional<TimePoint> until,
                   WaitKind kind = WaitKind::Busy);

}  // namespace emu::detail
