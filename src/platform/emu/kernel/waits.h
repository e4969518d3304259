// Waits on kernel objects, for the kernel's own waits and for those of the window manager, which
// also end when messages arrive.
#pragma once

#include <functional>
#include <optional>

#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

// What ends a wait besides its objects: messages for the waiting thread. Both are asked with the
// desktop locked, about the waiting thread at the present time.
struct WaitForMessages {
    // Whether messages the wait is for arrived.
    std::function<bool(const ThreadRecord& self, TimePoint now)> arrived;
    // When messages the wait is for fall due by themselves (window timers), if any will.
    std::function<std::optional<TimePoint>(const ThreadRecord& self, TimePoint now)> nextDue;
};

// Waits for one of the objects of the calling thread's process, for `milliseconds` (INFINITE:
// without end), or with `messages` until they arrive: WAIT_OBJECT_0 + the object's index,
// WAIT_OBJECT_0 + count for messages, WAIT_TIMEOUT or WAIT_FAILED.
DWORD waitForObjects(DWORD count, const HANDLE* handles, DWORD milliseconds,
                     const WaitForMessages* messages);

}  // namespace emu::detail
