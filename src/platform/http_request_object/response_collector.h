// Gathers a response from the header lines and body data that libcurl hands over. Only the last
// response counts: a redirect or an interim (1xx) response is replaced by the one that follows.
#pragma once

#include "platform/http_request_object/http_response.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lornette::platform {

// The most one response may bring, its header lines and body together: 32 MiB, room for a
// resolver page of 100,000 rows of 300 bytes. A server that sends more, or never stops sending,
// has the request abandoned: the transfer fails as on a broken connection, so Send reports a
// failure and the response reads give nothing (no body, status 0). Past the bound nothing of
// the response is kept, and the memory a request holds stays bounded whatever the server does.
inline constexpr std::size_t maximumResponseBytes = std::size_t{32} * 1024 * 1024;

class ResponseCollector {
  public:
    explicit ResponseCollector(std::size_t limit = maximumResponseBytes) : limit_(limit) {}

    // One line as received, status line and the empty line that ends the block included. False
    // when the response has grown past the limit; nothing is kept then.
    bool addHeaderLine(std::string_view line);
    bool addBodyData(std::string_view data);

    HttpResponse response(long statusCode) const;

  private:
    void startResponse(std::string_view statusLine);
    // Counts bytes of the current response; false once it passes the limit.
    bool withinLimit(std::size_t bytes);

    std::size_t limit_;
    std::size_t responseBytes_ = 0;

    std::string statusText_;
    std::vector<std::string> headerLines_;
    bool headerBlockEnded_ = false;
    std::vector<std::uint8_t> body_;
};

}  // namespace lornette::platform
