#include "platform/http_request_object/winhttp_transfer.h"

#include "platform/http_request_object/response_collector.h"
#include "platform/http_request_object/wide_text.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string_view>

namespace lornette::platform {
namespace {

// WinHTTP's own limit on one read.
constexpr DWORD readPieceBytes = 64 * 1024;

// The whole request ends by its deadline: each wait is bounded by its time-out and by the time
// left. A time-out of 0 or -1 has no limit of its own.
class Deadline {
  public:
    explicit Deadline(std::uint32_t milliseconds)
        : end_(Clock::now() + std::chrono::milliseconds(milliseconds)) {}

    bool passed() const { return Clock::now() >= end_; }

    int bounded(std::int32_t timeoutMilliseconds) const {
        const std::int64_t leftMilliseconds = std::max<std::int64_t>(
            std::chrono::ceil<std::chrono::milliseconds>(end_ - Clock::now()).count(), 1);
        const std::int64_t limit =
            timeoutMilliseconds > 0 ? std::min<std::int64_t>(timeoutMilliseconds, leftMilliseconds)
                                    : leftMilliseconds;
        return static_cast<int>(std::min<std::int64_t>(limit, std::numeric_limits<int>::max()));
    }

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point end_;
};

bool setDword(HINTERNET request, DWORD option, DWORD value) {
    return WinHttpSetOption(request, option, &value, sizeof value) != FALSE;
}

bool boundWaits(HINTERNET request, const RequestTimeouts& timeouts, const Deadline& deadline) {
    const int receive = deadline.bounded(timeouts.receiveMilliseconds);
    return WinHttpSetTimeouts(request, deadline.bounded(timeouts.resolveMilliseconds),
                              deadline.bounded(timeouts.connectMilliseconds),
                              deadline.bounded(timeouts.sendMilliseconds), receive) != FALSE &&
           setDword(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, static_cast<DWORD>(receive));
}

bool applyProxy(HINTERNET request, const std::optional<std::wstring>& proxyServer) {
    if (!proxyServer) {
        return true;
    }
    WINHTTP_PROXY_INFO proxy{};
    proxy.dwAccessType =
        proxyServer->empty() ? WINHTTP_ACCESS_TYPE_NO_PROXY : WINHTTP_ACCESS_TYPE_NAMED_PROXY;
    proxy.lpszProxy = proxyServer->empty() ? nullptr : const_cast<LPWSTR>(proxyServer->c_str());
    return WinHttpSetOption(request, WINHTTP_OPTION_PROXY, &proxy, sizeof proxy) != FALSE;
}

bool applySettings(HINTERNET request, const TransferSettings& settings) {
    const DWORD redirects = settings.options.followRedirects
                                ? WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP
                                : WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    // The certificate switches only mean something on a secure request, where they are taken.
    setDword(request, WINHTTP_OPTION_SECURITY_FLAGS,
             static_cast<DWORD>(settings.options.ignoredCertificateErrors));
    return applyProxy(request, settings.proxyServer) &&
           setDword(request, WINHTTP_OPTION_REDIRECT_POLICY, redirects);
}

bool addHeaders(HINTERNET request, const RequestHeaderFields& headers) {
    for (const HeaderField& field : headers.fields()) {
        const std::wstring line = wideFromAnsi(field.name + ": " + field.value);
        if (!WinHttpAddRequestHeaders(request, line.c_str(), static_cast<DWORD>(line.size()),
                                      WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE)) {
            return false;
        }
    }
    return true;
}

bool send(HINTERNET request, const std::vector<std::uint8_t>& body) {
    const auto length = static_cast<DWORD>(body.size());
    // WinHTTP reads the body only while sending; it never writes to it.
    void* bytes = body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<std::uint8_t*>(body.data());
    return WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, bytes, length, length,
                              0) != FALSE &&
           WinHttpReceiveResponse(request, nullptr) != FALSE;
}

// The final response's status line and header lines, each ended by "\r\n", and the empty line.
std::optional<std::string> rawHeaders(HINTERNET request) {
    DWORD bytes = 0;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                        WINHTTP_NO_OUTPUT_BUFFER, &bytes, WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) {
        return std::nullopt;
    }
    std::wstring wide(bytes / sizeof(WCHAR), L'\0');
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX,
                             wide.data(), &bytes, WINHTTP_NO_HEADER_INDEX)) {
        return std::nullopt;
    }
    wide.resize(std::wcslen(wide.c_str()));
    return ansiFromWide(wide);
}

bool collectHeaders(HINTERNET request, ResponseCollector& collector) {
    const std::optional<std::string> headers = rawHeaders(request);
    if (!headers) {
        return false;
    }
    std::string_view rest = *headers;
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::size_t length = end == std::string_view::npos ? rest.size() : end + 2;
        if (!collector.addHeaderLine(rest.substr(0, length))) {
            return false;
        }
        rest.remove_prefix(length);
    }
    return true;
}

std::optional<DWORD> statusCode(HINTERNET request) {
    DWORD status = 0;
    DWORD bytes = sizeof status;
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &bytes,
                             WINHTTP_NO_HEADER_INDEX)) {
        return std::nullopt;
    }
    return status;
}

// Reads the body in the pieces that have arrived: a read asked for more than has arrived waits
// until it all comes, and so would pass the deadline on a server that sends a byte now and then.
bool collectBody(HINTERNET request, const TransferSettings& settings, const Deadline& deadline,
                 ResponseCollector& collector) {
    std::vector<char> piece(readPieceBytes);
    for (;;) {
        if (deadline.passed() || !boundWaits(request, settings.timeouts, deadline)) {
            return false;
        }
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request, &available)) {
            return false;
        }
        if (available == 0) {
            return true;
        }
        DWORD read = 0;
        if (!WinHttpReadData(request, piece.data(), std::min(available, readPieceBytes), &read) ||
            read == 0 || !collector.addBodyData(std::string_view(piece.data(), read))) {
            return false;
        }
    }
}

}  // namespace

std::optional<HttpResponse> performTransfer(HINTERNET request, const RequestHeaderFields& headers,
                                            const TransferSettings& settings,
                                            const std::vector<std::uint8_t>& body) {
    const Deadline deadline(settings.bounds.wholeRequestMilliseconds);
    ResponseCollector collector(settings.bounds.responseBytes);
    if (!applySettings(request, settings) || !addHeaders(request, headers) ||
        !boundWaits(request, settings.timeouts, deadline) || !send(request, body) ||
        !collectHeaders(request, collector)) {
        return std::nullopt;
    }
    const std::optional<DWORD> status = statusCode(request);
    if (!status || !collectBody(request, settings, deadline, collector)) {
        return std::nullopt;
    }
    return collector.takeResponse(static_cast<long>(*status));
}

}  // namespace lornette::platform
