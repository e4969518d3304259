#include "clipboard/link_extractor.h"

#include <cstring>
#include <utility>

#include "clipboard/clipboard_watcher.h"
#include "clipboard/query_turns.h"
#include "platform/handle_owners.h"

namespace lornette {

std::string readClipboardText() {
    const OpenClipboardOwner clipboard(OpenClipboard(nullptr) != FALSE);
    if (!clipboard) {
        return {};
    }
    const HANDLE data = GetClipboardData(CF_TEXT);
    if (data == nullptr) {
        return {};
    }
    const auto* text = static_cast<const char*>(GlobalLock(data));
    if (text == nullptr) {
        return {};
    }
    std::string copy(text, strnlen(text, GlobalSize(data)));
    GlobalUnlock(data);
    return copy;
}

namespace {

// The GUI thread counts the workers alive. A queue too full to take the message makes the worker
// wait for it to be handled instead.
void tellWorkerEnded(HWND mainWindow) {
    if (PostMessageA(mainWindow, clipboardWatcher::kWorkerEndedMessage, 0, 0) == FALSE) {
        SendMessageA(mainWindow, clipboardWatcher::kWorkerEndedMessage, 0, 0);
    }
}

}  // namespace

DWORD WINAPI LinkExtractor(LPVOID parameter) {
    const auto mainWindow = static_cast<HWND>(parameter);
    try {
        RegexObject regex;
        if (auto found = findShareLink(regex, readClipboardText)) {
            queryTurns::resolveInTurn(mainWindow, std::move(found->link));
        }
    } catch (...) {
        // An exception leaving a thread's routine would end the process.
    }
    tellWorkerEnded(mainWindow);
    return 0;
}

}  // namespace lornette
