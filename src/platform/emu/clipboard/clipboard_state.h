// What the emulated desktop keeps of its clipboard: the one opener, the data by format, the
// sequence number and the head of the viewer chain. The rest of the chain is kept by its members.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "platform/emu/api/types.h"

namespace emu::detail {

class Desktop;
struct ThreadRecord;

struct ClipboardState {
    // The thread that has the clipboard open; none, or one that has ended, when it is closed.
    std::weak_ptr<ThreadRecord> opener;
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    bool changedWhileOpen = false;
    // Global memory handles by format, owned by the clipboard.
    std::map<UINT, HANDLE> data;
    // The formats among them that the clipboard made itself from another one.
    std::set<UINT> synthesized;
    DWORD sequenceNumber = 1;
    HWND firstViewer = nullptr;
    // OpenClipboard calls since the last reset, successful or not.
    std::uint64_t openAttempts = 0;
};

// Empties the clipboard and its viewer chain, freeing the data it holds.
void forgetClipboard(Desktop& desktop);

}  // namespace emu::detail
