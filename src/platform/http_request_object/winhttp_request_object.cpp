// The request object on Windows, on WinHTTP's functions (winhttp.dll), with the members of
// "WinHttp.WinHttpRequest.5.1". WinHTTP hands the body over in pieces, so the object can keep a
// response within its bounds while it arrives, where the COM object holds all of it first.
#include "platform/http_request_object/http_request_object.h"
#include "platform/http_request_object/request_header_fields.h"
#include "platform/http_request_object/wide_text.h"
#include "platform/http_request_object/winhttp_handles.h"
#include "platform/http_request_object/winhttp_transfer.h"

#include <optional>
#include <utility>

namespace lornette::platform {
namespace {

class WinHttpRequestObject final : public HttpRequestObject {
  public:
    WinHttpRequestObject(WinHttpHandle session, const RequestBounds& bounds)
        : session_(std::move(session)) {
        settings_.bounds = bounds;
    }

    bool setTimeouts(std::int32_t resolveMilliseconds, std::int32_t connectMilliseconds,
                     std::int32_t sendMilliseconds, std::int32_t receiveMilliseconds) override {
        return takeTimeouts(settings_.timeouts, {resolveMilliseconds, connectMilliseconds,
                                                 sendMilliseconds, receiveMilliseconds});
    }

    bool setProxy(ProxySetting setting, const std::string& server) override {
        switch (setting) {
            case ProxySetting::preconfigured:
                settings_.proxyServer.reset();
                return true;
            case ProxySetting::direct:
                settings_.proxyServer = std::wstring();
                return true;
            case ProxySetting::namedServer:
                if (server.empty()) {
                    return false;
                }
                settings_.proxyServer = wideFromAnsi(server);
                return true;
        }
        return false;
    }

    bool open(const std::string& method, const std::string& url, bool asynchronous) override {
        if (asynchronous || !isHttpToken(method) || url.find('\0') != std::string::npos) {
            return false;
        }
        std::optional<OpenedRequest> opened = openRequest(wideFromAnsi(method), wideFromAnsi(url));
        if (!opened) {
            return false;
        }
        request_ = std::move(opened);
        response_.reset();
        return true;
    }

    bool writeOption(std::int32_t index, std::int32_t value) override {
        return writeRequestOption(settings_.options, index, value);
    }

    bool setRequestHeader(const std::string& name, const std::string& value) override {
        return request_.has_value() && request_->headers.set(name, value);
    }

    bool sendText(const std::string& body) override {
        return sendBytes(std::vector<std::uint8_t>(body.begin(), body.end()));
    }

    bool sendBytes(const std::vector<std::uint8_t>& body) override {
        if (!request_ || !request_->handle) {
            return false;
        }
        response_ = performTransfer(request_->handle.get(), request_->headers, settings_, body);
        // A request handle serves one Send; a failed one also lets its connection go at once.
        request_->handle.reset();
        return response_.has_value();
    }

    std::vector<std::uint8_t> responseBody() override {
        return response_ ? response_->body : std::vector<std::uint8_t>();
    }

    std::string allResponseHeaders() override {
        return response_ ? response_->headers : std::string();
    }

    double status() override { return response_ ? response_->status : 0; }

    std::string statusText() override { return response_ ? response_->statusText : std::string(); }

  private:
    // What Open prepared and SetRequestHeader added.
    struct OpenedRequest {
        WinHttpHandle connection;
        WinHttpHandle handle;
        RequestHeaderFields headers;
    };

    std::optional<OpenedRequest> openRequest(const std::wstring& method, const std::wstring& url) {
        URL_COMPONENTS parts{};
        parts.dwStructSize = sizeof parts;
        parts.dwHostNameLength = static_cast<DWORD>(-1);
        parts.dwUrlPathLength = static_cast<DWORD>(-1);
        parts.dwExtraInfoLength = static_cast<DWORD>(-1);
        if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts) ||
            parts.dwHostNameLength == 0 ||
            (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)) {
            return std::nullopt;
        }
        const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
        std::wstring target(parts.lpszUrlPath, parts.dwUrlPathLength);
        target.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
        OpenedRequest opened;
        opened.connection.reset(WinHttpConnect(session_.get(), host.c_str(), parts.nPort, 0));
        if (!opened.connection) {
            return std::nullopt;
        }
        const DWORD flags = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
        opened.handle.reset(WinHttpOpenRequest(
            opened.connection.get(), method.c_str(), target.empty() ? L"/" : target.c_str(),
            nullptr, WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
        if (!opened.handle) {
            return std::nullopt;
        }
        return opened;
    }

    WinHttpHandle session_;
    TransferSettings settings_;
    std::optional<OpenedRequest> request_;
    std::optional<HttpResponse> response_;
};

}  // namespace

std::shared_ptr<HttpRequestObject> createHttpRequestObject(const RequestBounds& bounds) {
    WinHttpHandle session(WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                      WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        return nullptr;
    }
    return std::make_shared<WinHttpRequestObject>(std::move(session), bounds);
}

}  // namespace lornette::platform
