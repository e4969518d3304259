// Gathers a response from the header lines and body data that the HTTP client hands over. Only
// the last response counts: a redirect or an interim (1xx) response is replaced by the one that
// follows.
#pragma once

#include "platform/http_request_object/http_response.h"
#include "platform/http_request_object/request_bounds.h"
#include "platform/http_request_object/response_body_pieces.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lornette::platform {

class ResponseCollector {
  public:
    explicit ResponseCollector(std::size_t limit = maximumResponseBytes) : limit_(limit) {}

    // One line as received, status line and the empty line that ends the block included. False
    // when the response has grown past the limit; nothing is kept then.
    bool addHeaderLine(std::string_view line);
    bool addBodyData(std::string_view data);

    // The response gathered; the collector holds nothing of it afterwards.
    HttpResponse takeResponse(long statusCode);

  private:
    void startResponse(std::string_view statusLine);
    // Counts bytes of the current response; false once it passes the limit.
    bool withinLimit(std::size_t bytes);

    std::size_t limit_;
    std::size_t responseBytes_ = 0;

    std::string statusText_;
    std::vector<std::string> headerLines_;
    bool headerBlockEnded_ = false;
    ResponseBodyPieces body_;
};

}  // namespace lornette::platform
