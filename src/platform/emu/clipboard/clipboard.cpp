// The clipboard: one opener at a time, data by format held in global memory, and the sequence
// number. A change is announced to the viewer chain (see clipboard_viewers.cpp).
#include <cstring>

#include "platform/emu/clipboard/clipboard_text_formats.h"
#include "platform/emu/desktop/desktop.h"
#include "platform/emu/kernel/global_memory_blocks.h"
#include "platform/emu/windows/messaging.h"

using namespace emu::detail;

namespace {

ClipboardState& clipboardOf(Desktop& desktop) {
    return desktop.clipboard;
}

std::shared_ptr<ThreadRecord> liveOpener(ClipboardState& clipboard) {
    std::shared_ptr<ThreadRecord> opener = clipboard.opener.lock();
    if (opener && (opener->ended || opener->process->ended)) {
        return nullptr;
    }
    return opener;
}

bool openBy(ClipboardState& clipboard, const ThreadRecord& thread) {
    return liveOpener(clipboard).get() == &thread;
}

void freeData(ClipboardState& clipboard) {
    for (const auto& [format, memory] : clipboard.data) {
        freeGlobalBlock(memory);
    }
    clipboard.data.clear();
    clipboard.synthesized.clear();
}

// Tells the chain that the content changed: its first viewer gets WM_DRAWCLIPBOARD.
void announceChange(Lock& lock, Desktop& desktop) {
    const HWND first = clipboardOf(desktop).firstViewer;
    if (first != nullptr) {
        sendNotifyMessage(lock, first, WM_DRAWCLIPBOARD, 0, 0);
    }
    desktop.wake();
}

ThreadRecord* requireOpenBySelf(Desktop& desktop, const Lock& lock) {
    ThreadRecord& self = desktop.currentThread(lock);
    if (!openBy(clipboardOf(desktop), self)) {
        self.lastError = ERROR_CLIPBOARD_NOT_OPEN;
        return nullptr;
    }
    return &self;
}

}  // namespace

namespace emu::detail {

void forgetClipboard(Desktop& desktop) {
    freeData(desktop.clipboard);
    desktop.clipboard = ClipboardState{};
}

}  // namespace emu::detail

// Fails while another thread has the clipboard open; the thread that has it may open it again.
BOOL OpenClipboard(HWND newOwner) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const std::shared_ptr<ThreadRecord> self = desktop.currentThreadShared(lock);
    ClipboardState& clipboard = clipboardOf(desktop);
    ++clipboard.openAttempts;
    const std::shared_ptr<ThreadRecord> opener = liveOpener(clipboard);
    if (opener && opener != self) {
        self->lastError = ERROR_ACCESS_DENIED;
        return FALSE;
    }
    clipboard.opener = self;
    clipboard.openWindow = newOwner;
    return TRUE;
}

// A change made while the clipboard was open goes to the viewer chain as it closes.
BOOL CloseClipboard() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (requireOpenBySelf(desktop, lock) == nullptr) {
        return FALSE;
    }
    ClipboardState& clipboard = clipboardOf(desktop);
    clipboard.opener.reset();
    clipboard.openWindow = nullptr;
    const bool changed = clipboard.changedWhileOpen;
    clipboard.changedWhileOpen = false;
    if (changed) {
        announceChange(lock, desktop);
    } else {
        desktop.wake();
    }
    return TRUE;
}

// The window the clipboard was opened with becomes its owner; opened with none, it has none,
// and SetClipboardData then fails.
BOOL EmptyClipboard() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (requireOpenBySelf(desktop, lock) == nullptr) {
        return FALSE;
    }
    ClipboardState& clipboard = clipboardOf(desktop);
    freeData(clipboard);
    clipboard.owner = clipboard.openWindow;
    ++clipboard.sequenceNumber;
    clipboard.changedWhileOpen = true;
    return TRUE;
}

// The clipboard takes the block over; delayed rendering (no block) is not offered.
HANDLE SetClipboardData(UINT format, HANDLE memory) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord* self = requireOpenBySelf(desktop, lock);
    if (self == nullptr) {
        return nullptr;
    }
    ClipboardState& clipboard = clipboardOf(desktop);
    if (clipboard.owner == nullptr || memory == nullptr || !globalBlockExists(memory)) {
        self->lastError = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    const auto previous = clipboard.data.find(format);
    if (previous != clipboard.data.end() && previous->second != memory) {
        freeGlobalBlock(previous->second);
    }
    clipboard.data[format] = memory;
    clipboard.synthesized.erase(format);
    // A text made from the text replaced now would tell of the old one.
    if (isTextFormat(format)) {
        for (const UINT made : {CF_TEXT, CF_UNICODETEXT}) {
            if (clipboard.synthesized.erase(made) > 0) {
                freeGlobalBlock(clipboard.data[made]);
                clipboard.data.erase(made);
            }
        }
    }
    ++clipboard.sequenceNumber;
    clipboard.changedWhileOpen = true;
    return memory;
}

// The clipboard's own block: the caller copies from it and neither frees it nor keeps it locked.
HANDLE GetClipboardData(UINT format) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (requireOpenBySelf(desktop, lock) == nullptr) {
        return nullptr;
    }
    ClipboardState& clipboard = clipboardOf(desktop);
    const auto found = clipboard.data.find(format);
    if (found != clipboard.data.end()) {
        return found->second;
    }
    // Made once and kept with the rest: the same block for every read until the next emptying.
    const HANDLE synthesized = synthesizeTextBlock(clipboard.data, format);
    if (synthesized != nullptr) {
        clipboard.data[format] = synthesized;
        clipboard.synthesized.insert(format);
    }
    return synthesized;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    Lock lock = lockDesktop();
    return textFormatAvailable(clipboardOf(Desktop::instance()).data, format) ? TRUE : FALSE;
}

DWORD GetClipboardSequenceNumber() {
    Lock lock = lockDesktop();
    return clipboardOf(Desktop::instance()).sequenceNumber;
}

namespace emu::control {

namespace {

// Waits until no other thread has the clipboard open, as a program that copies retries.
void waitForClosedClipboard(Lock& lock, Desktop& desktop) {
    ThreadRecord& self = desktop.currentThread(lock);
    desktop.changed.wait(lock, [&] {
        const std::shared_ptr<ThreadRecord> opener = liveOpener(clipboardOf(desktop));
        return !opener || opener.get() == &self;
    });
}

void replaceContent(std::optional<std::string> text) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    waitForClosedClipboard(lock, desktop);
    ClipboardState& clipboard = clipboardOf(desktop);
    freeData(clipboard);
    clipboard.owner = nullptr;
    ++clipboard.sequenceNumber;
    if (text) {
        clipboard.data[CF_TEXT] = newGlobalBlock(*text + '\0');
        ++clipboard.sequenceNumber;
    }
    announceChange(lock, desktop);
}

}  // namespace

void copyText(const std::string& text) {
    replaceContent(text);
}

void emptyClipboard() {
    replaceContent(std::nullopt);
}

std::optional<std::string> clipboardText() {
    Lock lock = lockDesktop();
    const ClipboardState& clipboard = clipboardOf(Desktop::instance());
    const auto found = clipboard.data.find(CF_TEXT);
    if (found == clipboard.data.end()) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = globalBlockBytes(found->second);
    if (bytes) {
        bytes->resize(std::strlen(bytes->c_str()));
    }
    return bytes;
}

std::uint64_t clipboardOpenAttempts() {
    Lock lock = lockDesktop();
    return clipboardOf(Desktop::instance()).openAttempts;
}

}  // namespace emu::control
