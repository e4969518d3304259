// Servers on 127.0.0.1 for the request object's tests, each on a port the system picks: the
// plain ones, and one that answers by cpp-httplib routes (on the emulated desktop's host only).
#pragma once

#include <httplib.h>

#include "platform/http_request_object/raw_loopback_server.h"

#include <functional>
#include <string>
#include <thread>

namespace test_support {

// A cpp-httplib server running on its own thread.
class LoopbackHttpServer {
  public:
    explicit LoopbackHttpServer(const std::function<void(httplib::Server&)>& addRoutes);
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer();

    std::string url(const std::string& path) const;

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace test_support
