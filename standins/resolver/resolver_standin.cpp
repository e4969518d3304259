#include "standins/resolver/resolver_standin.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "common/ascii_case.h"

namespace resolver_standin {

namespace {

// Every byte but letters, digits and "-._~" as a "%" escape, as links in pages come.
std::string percentEncoded(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string page(const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>分享文件</title></head>\n"
           "<body>\n" +
           body + "</body></html>\n";
}

std::string fileTable(const SampleShare& share, const std::string& host) {
    std::string table = "<table>\n<tr><th>文件名</th><th>大小</th><th>下载</th></tr>\n";
    for (const SampleFile& file : share.files) {
        const std::string link = "http://" + host + "/files/" + percentEncoded(share.shareId) +
                                 "/" + percentEncoded(file.name);
        table += "<tr><td>" + file.name + "</td><td>" + std::to_string(file.content.size()) +
                 " B</td><td><a target=\"_blank\" href=\"" + link + "\">点我下载</a></td></tr>\n";
    }
    return table + "</table>\n";
}

const SampleShare* findShare(const std::string& shareId) {
    for (const SampleShare& share : sampleShares()) {
        if (share.shareId == shareId) {
            return &share;
        }
    }
    return nullptr;
}

void serveFile(const httplib::Request& request, httplib::Response& response) {
    const SampleShare* share = findShare(request.matches[1]);
    if (share != nullptr) {
        for (const SampleFile& file : share->files) {
            if (file.name == request.matches[2]) {
                response.set_content(file.content, "application/octet-stream");
                return;
            }
        }
    }
    response.status = 404;
}

}  // namespace

ResolverStandIn::ResolverStandIn() : server_(std::make_unique<httplib::Server>()) {
    server_->Get("/", [this](const httplib::Request& request, httplib::Response& response) {
        std::string body;
        answerQuery(request, body);
        response.set_content(page(body), "text/html; charset=utf-8");
    });
    server_->Get(R"(/files/([^/]+)/([^/]+))", serveFile);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("the resolver stand-in found no loopback port");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

ResolverStandIn::~ResolverStandIn() {
    // stop() only reaches a server whose loop has started.
    while (!server_->is_running()) {
        std::this_thread::yield();
    }
    server_->stop();
    thread_.join();
}

void ResolverStandIn::answerQuery(const httplib::Request& request, std::string& body) {
    ResolverQuery query{request.get_header_value("Host"),
                        request.target,
                        request.get_param_value("share"),
                        request.get_param_value("pwd"),
                        0,
                        ""};
    const SampleShare* share = findShare(query.shareId);
    if (share == nullptr) {
        query.notice = "分享不存在或已失效";
    } else if (!share->extractionCode.empty() &&
               !lornette::ascii::equalFoldingEveryByte(query.code, share->extractionCode)) {
        query.notice = "提取码错误";
    } else if (share->files.empty()) {
        query.notice = "此分享没有文件";
    } else {
        body = fileTable(*share, request.get_header_value("Host"));
        query.fileRows = share->files.size();
    }
    if (!query.notice.empty()) {
        body = "<p>" + query.notice + "</p>\n";
    }
    const std::lock_guard lock(queriesMutex_);
    queries_.push_back(std::move(query));
}

std::vector<ResolverQuery> ResolverStandIn::takeQueries() {
    const std::lock_guard lock(queriesMutex_);
    return std::exchange(queries_, {});
}

std::string hostOfUrl(const std::string& url) {
    const auto schemeEnd = url.find("://");
    const auto start = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    const auto end = url.find_first_of(":/?#", start);
    return lornette::ascii::lowerEveryByte(
        url.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

}  // namespace resolver_standin
