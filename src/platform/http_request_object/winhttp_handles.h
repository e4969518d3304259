// Owners of WinHTTP's handles.
#pragma once

#include "platform/win32.h"

#include <winhttp.h>

#include <memory>

namespace lornette::platform {

struct WinHttpCloser {
    void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
// A session, connection or request handle; closing a request handle closes its connection to the
// server unless WinHTTP keeps it for the session's next request.
using WinHttpHandle = std::unique_ptr<void, WinHttpCloser>;

}  // namespace lornette::platform
