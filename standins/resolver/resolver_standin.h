// A stand-in for the share-resolver web service, for the desktop console and the tests: a small
// HTTP server on 127.0.0.1 that answers "/?share=<id>&pwd=<code>" with a UTF-8 page listing the
// files of the sample shares (sample_shares.h), one table row per file, and serves those files
// under "/files/".
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "standins/resolver/sample_shares.h"

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace resolver_standin {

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

}  // namespace resolver_standin
