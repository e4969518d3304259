#include "platform/http_request_object/raw_loopback_server.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace test_support {
namespace {

constexpr int acceptWaitMilliseconds = 10000;

#ifdef _WIN32
constexpr NativeSocket noSocket = INVALID_SOCKET;
constexpr int sendFlags = 0;
using AddressLength = int;

void closeSocket(NativeSocket socket) {
    closesocket(socket);
}

int pollSockets(pollfd* sockets, unsigned long count, int milliseconds) {
    return WSAPoll(sockets, count, milliseconds);
}

// Winsock is started once for the process and left running.
void startSockets() {
    static const bool started = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) {
        throw std::runtime_error("no Winsock");
    }
}
#else
constexpr NativeSocket noSocket = -1;
constexpr int sendFlags = MSG_NOSIGNAL;
using AddressLength = socklen_t;

void closeSocket(NativeSocket socket) {
    close(socket);
}

int pollSockets(pollfd* sockets, nfds_t count, int milliseconds) {
    return poll(sockets, count, milliseconds);
}

void startSockets() {}
#endif

sockaddr_in loopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

std::string lowered(std::string_view text) {
    std::string lower(text);
    for (char& character : lower) {
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return lower;
}

// The length of the body announced by the request head, 0 when none is.
std::size_t announcedBodyLength(std::string_view head) {
    constexpr std::string_view field = "\r\ncontent-length:";
    const std::string lowerHead = lowered(head);
    const std::size_t position = lowerHead.find(field);
    if (position == std::string::npos) {
        return 0;
    }
    return std::strtoul(lowerHead.c_str() + position + field.size(), nullptr, 10);
}

}  // namespace

Socket::Socket() : socket_(noSocket) {}

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        Socket old(release());
        socket_ = other.release();
    }
    return *this;
}

Socket::~Socket() {
    if (valid()) {
        closeSocket(socket_);
    }
}

bool Socket::valid() const {
    return socket_ != noSocket;
}

NativeSocket Socket::release() {
    const NativeSocket socket = socket_;
    socket_ = noSocket;
    return socket;
}

Socket boundLoopbackSocket(bool listening) {
    startSockets();
    Socket socket(::socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = loopbackAddress(0);
    if (!socket.valid() ||
        bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        (listening && listen(socket.get(), 8) != 0)) {
        throw std::runtime_error("no loopback socket");
    }
    return socket;
}

int portOf(const Socket& socket) {
    sockaddr_in address{};
    AddressLength length = sizeof address;
    if (getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no port");
    }
    return ntohs(address.sin_port);
}

RawRequestCapture::RawRequestCapture(std::string reply)
    : listener_(boundLoopbackSocket(true)), port_(portOf(listener_)), reply_(std::move(reply)) {
    thread_ = std::thread([this] { serveOne(); });
}

RawRequestCapture::~RawRequestCapture() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string RawRequestCapture::address() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::string RawRequestCapture::request() {
    if (thread_.joinable()) {
        thread_.join();
    }
    return request_;
}

void RawRequestCapture::serveOne() {
    pollfd waiting{};
    waiting.fd = listener_.get();
    waiting.events = POLLIN;
    if (pollSockets(&waiting, 1, acceptWaitMilliseconds) != 1) {
        return;
    }
    const Socket connection(accept(listener_.get(), nullptr, nullptr));
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    while (headEnd == std::string::npos ||
           request_.size() < headEnd + 4 + announcedBodyLength(request_.substr(0, headEnd))) {
        const auto received = recv(connection.get(), buffer, sizeof buffer, 0);
        if (received <= 0) {
            break;
        }
        request_.append(buffer, static_cast<std::size_t>(received));
        headEnd = request_.find("\r\n\r\n");
    }
    send(connection.get(), reply_.data(), static_cast<int>(reply_.size()), sendFlags);
}

}  // namespace test_support
