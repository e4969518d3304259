// The clipboard worker's routine: finds a share link in the clipboard's text and resolves it.
#pragma once

#include <string>

// The search over the six link patterns that the worker runs.
#include "clipboard/link_patterns.h"
#include "platform/win32.h"

namespace lornette {

// The clipboard's plain text (code page 936); empty when it cannot be opened or holds no text.
std::string readClipboardText();

// The body of a clipboard worker thread: finds a share link on the clipboard and resolves it.
DWORD WINAPI LinkExtractor(LPVOID unused);

}  // namespace lornette
