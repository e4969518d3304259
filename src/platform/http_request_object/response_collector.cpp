#include "platform/http_request_object/response_collector.h"

namespace lornette::platform {
namespace {

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// "HTTP/1.1 404 Not Found" gives "Not Found".
std::string_view reasonPhrase(std::string_view statusLine) {
    const std::size_t versionEnd = statusLine.find(' ');
    if (versionEnd == std::string_view::npos) {
        return {};
    }
    const std::size_t codeEnd = statusLine.find(' ', versionEnd + 1);
    return codeEnd == std::string_view::npos ? std::string_view() : statusLine.substr(codeEnd + 1);
}

}  // namespace

bool ResponseCollector::addHeaderLine(std::string_view line) {
    const std::string_view content = withoutLineEnd(line);
    if (content.starts_with("HTTP/")) {
        startResponse(content);
    }
    if (!withinLimit(line.size())) {
        return false;
    }
    if (content.empty()) {
        headerBlockEnded_ = true;
    } else if (!headerBlockEnded_ && !content.starts_with("HTTP/")) {
        headerLines_.emplace_back(content);
    }
    return true;
}

bool ResponseCollector::addBodyData(std::string_view data) {
    if (!withinLimit(data.size())) {
        return false;
    }
    body_.append(data);
    return true;
}

HttpResponse ResponseCollector::takeResponse(long statusCode) {
    HttpResponse result;
    result.body = body_.join();
    for (const std::string& line : headerLines_) {
        result.headers += line;
        result.headers += "\r\n";
    }
    result.headers += "\r\n";
    result.status = static_cast<double>(statusCode);
    result.statusText = statusText_;
    return result;
}

void ResponseCollector::startResponse(std::string_view statusLine) {
    statusText_ = reasonPhrase(statusLine);
    headerLines_.clear();
    headerBlockEnded_ = false;
    body_ = {};
    responseBytes_ = 0;
}

bool ResponseCollector::withinLimit(std::size_t bytes) {
    if (bytes > limit_ - responseBytes_) {
        headerLines_.clear();
        body_ = {};
        responseBytes_ = limit_;
        return false;
    }
    responseBytes_ += bytes;
    return true;
}

}  // namespace lornette::platform
