// Plain TCP servers on 127.0.0.1 for the request object's tests, each on a port the system picks;
// the same on the emulated desktop's host (POSIX sockets) and on Windows (Winsock).
#pragma once

#include <cstdint>
#include <string>
#include <thread>

namespace test_support {

#ifdef _WIN32
using NativeSocket = std::uintptr_t;
#else
using NativeSocket = int;
#endif

// An owned socket.
class Socket {
  public:
    Socket();
    explicit Socket(NativeSocket socket) : socket_(socket) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket(Socket&& other) noexcept : socket_(other.release()) {}
    Socket& operator=(Socket&& other) noexcept;
    ~Socket();

    NativeSocket get() const { return socket_; }
    bool valid() const;
    NativeSocket release();

  private:
    NativeSocket socket_;
};

// A TCP socket bound to 127.0.0.1 on a free port, listening when asked to.
Socket boundLoopbackSocket(bool listening);
int portOf(const Socket& socket);

// Takes one connection, keeps the request exactly as its bytes arrived and answers with a fixed
// reply. A server of this kind sees header order and spelling, which cpp-httplib does not keep.
class RawRequestCapture {
  public:
    explicit RawRequestCapture(
        std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    RawRequestCapture(const RawRequestCapture&) = delete;
    RawRequestCapture& operator=(const RawRequestCapture&) = delete;
    ~RawRequestCapture();

    int port() const { return port_; }
    std::string address() const;
    // The request as received; waits until it is in.
    std::string request();

  private:
    void serveOne();

    Socket listener_;
    int port_;
    std::string reply_;
    std::string request_;
    std::thread thread_;
};

}  // namespace test_support
