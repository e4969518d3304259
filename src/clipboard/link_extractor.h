// The clipboard worker's routine: finds a share link in the clipboard's text and resolves it.
#pragma once

#include <cstddef>
#include <string>

// The search over the six link patterns that the worker runs.
#include "clipboard/link_patterns.h"
#include "platform/win32.h"

namespace lornette {

// The clipboard's plain text (code page 936); empty when it cannot be opened or holds no text.
std::string readClipboardText();

// The stack a clipboard worker reserves. Its deepest path under Wine, a request through WinHTTP
// included, took 58 KiB with the program's own engine (PCRE2 compiling the patterns for its JIT
// the first time) and 7 KiB with VBScript.RegExp: this is over four times the deeper.
inline constexpr std::size_t kWorkerStackReservation = 256 * 1024;

// The body of a clipboard worker thread: finds a share link on the clipboard and resolves it in
// its turn (query_turns.h). A failure of any kind, an allocation that failed among them, ends
// the worker with no row, as a failed request does; nothing of it reaches the rest of the
// program. As it ends, the worker tells the main window (clipboardWatcher::kWorkerEndedMessage),
// which counts the workers alive. Its parameter is the main window's handle.
DWORD WINAPI LinkExtractor(LPVOID mainWindow);

}  // namespace lornette
