// A share resolver on 127.0.0.1 that answers each query as the test tells it to: a page made
// piece by piece (so a page of any size, or one without end, costs the server no memory), a
// pause in the middle of a page until the test lets it go on, or no answer at all.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace resolver_standin {

struct ResolverReply {
    // False: the server reads the query and never answers; it closes the connection once let go.
    bool answers = true;
    // The Content-Length announced; none: the body ends when the server closes the connection.
    std::optional<std::uint64_t> announcedLength;
    // The body, piece by piece: called with the number of body bytes sent so far; an empty piece
    // ends the body. A page that never ends never returns an empty piece.
    std::function<std::string(std::uint64_t sent)> nextPiece;
    // The server stops once this many body bytes have gone out and waits until let go.
    std::optional<std::uint64_t> holdAfter;
    // Once let go after holding, the server closes the connection instead of going on.
    bool dropWhenLetGo = false;
};

// What the server did with one connection, once it has finished with it.
struct ServedQuery {
    std::string shareId;
    std::uint64_t bodyBytesSent = 0;
    // The client closed the connection before the server was done with it.
    bool clientLeft = false;
};

class MisbehavingResolver {
  public:
    using Replies = std::function<ResolverReply(const std::string& shareId)>;

    explicit MisbehavingResolver(Replies replies);
    MisbehavingResolver(const MisbehavingResolver&) = delete;
    MisbehavingResolver& operator=(const MisbehavingResolver&) = delete;
    // Lets every held connection go and waits for them.
    ~MisbehavingResolver();

    int port() const { return port_; }

    // Waits until a connection is held, at most `timeout`; true when one is.
    bool waitUntilHeld(std::chrono::milliseconds timeout);
    // Whether a connection is held right now with its client still there, waiting.
    bool holding();
    // Lets every held connection go on.
    void letGo();
    // Waits until the server has finished with `count` connections, at most `timeout`, and
    // returns what it did with them, in the order they finished.
    std::vector<ServedQuery> waitForServed(std::size_t count, std::chrono::milliseconds timeout);

  private:
    void acceptConnections();
    void serve(int connection);
    // Waits while the connection is held; false when the client left meanwhile.
    bool hold(int connection);

    Replies replies_;
    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> heldConnections_;
    bool letGo_ = false;
    bool stopping_ = false;
    std::vector<ServedQuery> served_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// One row of a resolver page, in UTF-8 as the resolver writes it; the names may hold anything.
std::string resolverRow(const std::string& fileName, const std::string& size,
                        const std::string& link);

// Piece makers for ResolverReply::nextPiece.
// A page of the given text, in pieces.
std::function<std::string(std::uint64_t)> pageOf(std::string page);
// Numbered rows ("file-<n>.bin", size "<n> KB", link "http://files.example/<n>") from row 1
// up to `rows`, or without end when none; the page stops at the first row past `bytes` when
// given.
std::function<std::string(std::uint64_t)> numberedRows(std::optional<std::uint64_t> rows,
                                                       std::optional<std::uint64_t> bytes = {});
// The cells a numbered row shows: link, file name, size.
std::vector<std::string> numberedRowCells(std::uint64_t row);

}  // namespace resolver_standin
