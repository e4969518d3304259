// One request performed on WinHTTP's functions with the settings of a request object.
#pragma once

#include "platform/http_request_object/http_response.h"
#include "platform/http_request_object/request_bounds.h"
#include "platform/http_request_object/request_header_fields.h"
#include "platform/http_request_object/request_options.h"
#include "platform/http_request_object/request_timeouts.h"
#include "platform/win32.h"

#include <winhttp.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lornette::platform {

// What the object keeps from one request to the next.
struct TransferSettings {
    RequestTimeouts timeouts;
    // None: the system's proxy configuration; an empty text: no proxy.
    std::optional<std::wstring> proxyServer;
    RequestOptions options;
    RequestBounds bounds;
};

// The response of the request that `request` (an opened WinHTTP request handle) stands for, or
// none when it failed: refused, timed out, broken, or past a bound.
std::optional<HttpResponse> performTransfer(HINTERNET request, const RequestHeaderFields& headers,
                                            const TransferSettings& settings,
                                            const std::vector<std::uint8_t>& body);

}  // namespace lornette::platform
