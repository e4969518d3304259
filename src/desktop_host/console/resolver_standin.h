// A stand-in for the share-resolver web service, for the desktop console and the tests: a small
// HTTP server on 127.0.0.1 that answers "/?share=<id>&pwd=<code>" with a UTF-8 page listing the
// files of a few sample shares, one table row per file, and serves those files under "/files/".
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace desktop_console {

struct SampleFile {
    std::string name;  // UTF-8
    std::string content;
};

struct SampleShare {
    std::string shareId;
    // Empty when the share needs none; otherwise the code it asks for, in any case.
    std::string extractionCode;
    std::vector<SampleFile> files;
    // What sets the share's files apart, as the console's banner tells it instead of their
    // number; empty when nothing does.
    std::string note = {};
};

// The shares the stand-in knows: "1SampleFiles" (three files, Chinese names and names that need
// percent escapes in their links), "1LockedFiles" (one file, extraction code "ab12"),
// "1EmptyShare" (no file) and "1AwkwardNames" (names with a quotation mark, a trailing backslash
// and a space, which the hand-off must quote with care).
const std::vector<SampleShare>& sampleShares();

// One query the stand-in answered, and what its page gave.
struct ResolverQuery {
    std::string host;     // as the request's Host header names it
    std::string target;   // the path and query as requested, UTF-8
    std::string shareId;  // the "share" and "pwd" parameters
    std::string code;
    std::size_t fileRows = 0;
    std::string notice;  // the page's message when it lists no file, UTF-8
};

class ResolverStandIn {
  public:
    ResolverStandIn();
    ~ResolverStandIn();
    ResolverStandIn(const ResolverStandIn&) = delete;
    ResolverStandIn& operator=(const ResolverStandIn&) = delete;

    int port() const { return port_; }
    // The queries answered since the last call, oldest first.
    std::vector<ResolverQuery> takeQueries();

  private:
    void answerQuery(const httplib::Request& request, std::string& body);

    std::mutex queriesMutex_;
    std::vector<ResolverQuery> queries_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
};

// The host of an "http://host[:port]/..." address, lower case.
std::string hostOfUrl(const std::string& url);

}  // namespace desktop_console
