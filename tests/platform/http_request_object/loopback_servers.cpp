#include "platform/http_request_object/loopback_servers.h"

#include <chrono>
#include <stdexcept>

namespace test_support {

LoopbackHttpServer::LoopbackHttpServer(const std::function<void(httplib::Server&)>& addRoutes) {
    addRoutes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("no loopback port");
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // stop() only reaches a server whose loop has started.
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server_.stop();
    thread_.join();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace test_support
