#include "standins/resolver/misbehaving_resolver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace resolver_standin {

namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;

// Reads up to the end of the request head; empty when the client left first.
std::string readRequestHead(int connection) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t received = recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0) {
            return {};
        }
        head.append(buffer, static_cast<std::size_t>(received));
    }
    return head;
}

// "GET /?share=<id>&pwd=<code> HTTP/1.1" gives <id>.
std::string shareIdOf(const std::string& head) {
    const std::string key = "?share=";
    const std::size_t start = head.find(key);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t from = start + key.size();
    return head.substr(from, head.find_first_of("& ", from) - from);
}

// A client that gave up has closed its end: the connection reads as ended.
bool clientIsThere(int connection) {
    pollfd peer{connection, POLLIN, 0};
    char byte = 0;
    return !(poll(&peer, 1, 0) == 1 && recv(connection, &byte, 1, MSG_PEEK) <= 0);
}

bool sendAll(int connection, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written =
            send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

std::string replyHead(const ResolverReply& reply) {
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n";
    if (reply.announcedLength) {
        head += "Content-Length: " + std::to_string(*reply.announcedLength) + "\r\n";
    }
    return head + "Connection: close\r\n\r\n";
}

}  // namespace

MisbehavingResolver::MisbehavingResolver(Replies replies) : replies_(std::move(replies)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no loopback port for the resolver");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptConnections(); });
}

MisbehavingResolver::~MisbehavingResolver() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        letGo_ = true;
        changed_.notify_all();
    }
    // Wakes the acceptor out of accept.
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    for (std::thread& connection : connections_) {
        connection.join();
    }
    close(listener_);
}

bool MisbehavingResolver::waitUntilHeld(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return !heldConnections_.empty(); });
}

bool MisbehavingResolver::holding() {
    const std::lock_guard lock(mutex_);
    for (const int connection : heldConnections_) {
        if (clientIsThere(connection)) {
            return true;
        }
    }
    return false;
}

void MisbehavingResolver::letGo() {
    const std::lock_guard lock(mutex_);
    letGo_ = true;
    changed_.notify_all();
}

std::vector<ServedQuery> MisbehavingResolver::waitForServed(std::size_t count,
                                                            std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return served_.size() >= count; });
    return served_;
}

void MisbehavingResolver::acceptConnections() {
    for (;;) {
        const int connection = accept(listener_, nullptr, nullptr);
        const std::lock_guard lock(mutex_);
        if (connection < 0 || stopping_) {
            if (connection >= 0) {
                close(connection);
            }
            return;
        }
        connections_.emplace_back([this, connection] { serve(connection); });
    }
}

void MisbehavingResolver::serve(int connection) {
    ServedQuery query;
    const std::string head = readRequestHead(connection);
    query.shareId = shareIdOf(head);
    ResolverReply reply = replies_(query.shareId);
    bool going = !head.empty();
    if (going && !reply.answers) {
        query.clientLeft = !hold(connection);
        going = false;
    }
    going = going && sendAll(connection, replyHead(reply));
    bool held = false;
    while (going) {
        if (!held && reply.holdAfter && query.bodyBytesSent >= *reply.holdAfter) {
            held = true;
            query.clientLeft = !hold(connection);
            going = !query.clientLeft && !reply.dropWhenLetGo;
            continue;
        }
        const std::string piece = reply.nextPiece(query.bodyBytesSent);
        if (piece.empty()) {
            break;
        }
        going = sendAll(connection, piece);
        if (going) {
            query.bodyBytesSent += piece.size();
        } else {
            query.clientLeft = true;
        }
    }
    // Recorded before the close that ends the answer, so that no query the client makes after
    // it is recorded first.
    {
        const std::lock_guard lock(mutex_);
        served_.push_back(query);
        changed_.notify_all();
    }
    close(connection);
}

bool MisbehavingResolver::hold(int connection) {
    std::unique_lock lock(mutex_);
    heldConnections_.push_back(connection);
    changed_.notify_all();
    changed_.wait(lock, [this] { return letGo_; });
    std::erase(heldConnections_, connection);
    return clientIsThere(connection);
}

std::string resolverRow(const std::string& fileName, const std::string& size,
                        const std::string& link) {
    return "<tr><td>" + fileName + "</td><td>" + size + "</td><td><a target=\"_blank\" href=\"" +
           link + "\">点我下载</a></td></tr>\n";
}

std::function<std::string(std::uint64_t)> pageOf(std::string page) {
    return [page = std::move(page)](std::uint64_t sent) {
        return sent >= page.size() ? std::string() : page.substr(sent, kPieceBytes);
    };
}

std::vector<std::string> numberedRowCells(std::uint64_t row) {
    const std::string number = std::to_string(row);
    return {"http://files.example/" + number, "file-" + number + ".bin", number + " KB"};
}

std::function<std::string(std::uint64_t)> numberedRows(std::optional<std::uint64_t> rows,
                                                       std::optional<std::uint64_t> bytes) {
    return [rows, bytes, next = std::uint64_t{1}](std::uint64_t sent) mutable {
        std::string piece;
        while (piece.size() < kPieceBytes && (!rows || next <= *rows) &&
               (!bytes || sent + piece.size() < *bytes)) {
            const auto cells = numberedRowCells(next++);
            piece += resolverRow(cells[1], cells[2], cells[0]);
        }
        return piece;
    };
}

}  // namespace resolver_standin
