#include "desktop_host/console/resolver_stand_in.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace desktop_console {

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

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

void answerQuery(const httplib::Request& request, httplib::Response& response) {
    const SampleShare* share = findShare(request.get_param_value("share"));
    std::string body;
    if (share == nullptr) {
        body = "<p>分享不存在或已失效</p>\n";
    } else if (!share->extractionCode.empty() &&
               !equalIgnoringCase(request.get_param_value("pwd"), share->extractionCode)) {
        body = "<p>提取码错误</p>\n";
    } else if (share->files.empty()) {
        body = "<p>此分享没有文件</p>\n";
    } else {
        body = fileTable(*share, request.get_header_value("Host"));
    }
    response.set_content(page(body), "text/html; charset=utf-8");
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

const std::vector<SampleShare>& sampleShares() {
    static const std::vector<SampleShare> shares{
        {"1SampleFiles",
         "",
         {
             {"年度报告.pdf", "%PDF-1.4\n% A sample annual report.\n%%EOF\n"},
             {"照片 2024.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0')},
             {"readme.txt", "Lornette sample share.\n"},
         }},
        {"1LockedFiles", "ab12", {{"会议纪要.txt", "第一次会议：三项决定。\n"}}},
        {"1EmptyShare", "", {}},
    };
    return shares;
}

ResolverStandIn::ResolverStandIn() : server_(std::make_unique<httplib::Server>()) {
    server_->Get("/", answerQuery);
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

std::string hostOfUrl(const std::string& url) {
    const auto schemeEnd = url.find("://");
    const auto start = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    const auto end = url.find_first_of(":/?#", start);
    std::string host =
        url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

}  // namespace desktop_console
