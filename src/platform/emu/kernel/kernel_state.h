// What the emulated desktop keeps of its kernel: processes, threads and the host threads behind
// them, named objects, and the handle and id counters.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/emu/control.h"
#include "platform/emu/kernel/host_thread.h"
#include "platform/emu/kernel/kernel_object_records.h"
#include "platform/emu/kernel/thread_records.h"

namespace emu::detail {

struct KernelState {
    std::vector<std::shared_ptr<ProcessRecord>> processes;  // in creation order
    std::vector<std::shared_ptr<ThreadRecord>> threads;     // live ones; ended threads are dropped
    // Every thread started through the desktop, in start order, ended ones too: plain records,
    // since a thread's own record goes when it ends.
    std::vector<control::StartedThread> startedThreads;
    std::unordered_map<ThreadRecord*, HostThread> hostThreads;
    std::vector<HostThread> finishedHostThreads;  // to be joined
    // The desktop's own shell, where host threads that were not started through the desktop act.
    std::shared_ptr<ProcessRecord> defaultProcess;
    std::map<std::string, std::weak_ptr<EventObject>> namedEvents;
    bool waitableTimersFail = false;
    bool threadStartsFail = false;
    bool snapshotNewestFirst = false;
};

// Fresh values for handles and ids. A reset keeps them: they are never reused during the life of
// the host process, so a handle kept from before a reset never names a thing made after it.
struct Identifiers {
    std::uintptr_t nextHandleValue = 0x10000;
    UINT_PTR nextThreadTimerId = 0x7FFE;
    DWORD nextId = 1000;
};

}  // namespace emu::detail
