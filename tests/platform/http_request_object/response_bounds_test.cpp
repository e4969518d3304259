// What a server can make the request object hold and wait for: a response is read up to
// maximumResponseBytes and abandoned past it, a server that stops sending is given up once a
// wait for data passes the receive time-out, and one that sends a byte now and then once the
// whole request passes its limit.
#include "http/http_request.h"
#include "platform/http_request_object/http_request_object.h"
#include "platform/http_request_object/response_body_pieces.h"
#include "platform/http_request_object/response_collector.h"
#include "standins/resolver/misbehaving_resolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace lornette {
namespace {

using namespace std::chrono_literals;
using platform::maximumResponseBytes;
using platform::ResponseBodyPieces;
using platform::ResponseCollector;
using resolver_standin::MisbehavingResolver;
using resolver_standin::ResolverReply;

constexpr auto kConditionBound = 60s;

TEST(ResponseCollector, CountsHeaderLinesAndBodyTogetherAndKeepsNothingPastTheLimit) {
    ResponseCollector collector(20);
    EXPECT_TRUE(collector.addHeaderLine("HTTP/1.1 200 OK\r\n"));  // 17 bytes
    EXPECT_TRUE(collector.addHeaderLine("\r\n"));
    EXPECT_TRUE(collector.addBodyData("a"));
    EXPECT_FALSE(collector.addBodyData("bc"));
    const auto response = collector.takeResponse(200);
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(response.headers, "\r\n");
}

TEST(ResponseCollector, ARedirectsBytesDoNotCountAgainstTheResponseAfterIt) {
    ResponseCollector collector(40);
    EXPECT_TRUE(collector.addHeaderLine("HTTP/1.1 302 Found\r\n"));
    EXPECT_TRUE(collector.addHeaderLine("Location: /b\r\n"));
    EXPECT_TRUE(collector.addHeaderLine("\r\n"));
    EXPECT_TRUE(collector.addHeaderLine("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(collector.addHeaderLine("\r\n"));
    EXPECT_TRUE(collector.addBodyData(std::string(21, 'x')));
    EXPECT_EQ(collector.takeResponse(200).body.size(), 21u);
}

TEST(ResponseBodyPieces, JoinsWhatWasAppendedWhereverThePiecesEnd) {
    const std::size_t piece = std::size_t{1} << 20;
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, piece - 1, piece, piece + 1, 3 * piece + 7}) {
        std::string body(size, '\0');
        for (std::size_t index = 0; index < size; ++index) {
            body[index] = static_cast<char>(index * 7 % 251);
        }
        ResponseBodyPieces pieces;
        for (std::size_t start = 0; start < size; start += 70'000) {
            pieces.append(std::string_view(body).substr(start, 70'000));
        }
        EXPECT_EQ(pieces.size(), size);
        const std::vector<std::uint8_t> expected(body.begin(), body.end());
        EXPECT_TRUE(pieces.join() == expected) << size;
        EXPECT_EQ(pieces.size(), 0u);
    }
}

std::uint64_t requestBodyBytes(std::uint64_t size, std::int32_t* status) {
    MisbehavingResolver server([size](const std::string&) {
        ResolverReply reply;
        reply.announcedLength = size;
        reply.nextPiece = [size](std::uint64_t sent) {
            return std::string(std::min<std::uint64_t>(size - sent, 1 << 16), 'r');
        };
        return reply;
    });
    HttpRequestOptions options;
    options.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    options.status = status;
    return HttpRequest(options).size();
}

TEST(ResponseBound, APageWithinTheBoundArrivesWholeAndOnePastItFailsAsABrokenTransfer) {
    std::int32_t status = -1;
    // The bound holds the header lines too; this server's take fewer than 200 bytes.
    const std::uint64_t within = maximumResponseBytes - 200;
    EXPECT_EQ(requestBodyBytes(within, &status), within);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(requestBodyBytes(maximumResponseBytes, &status), 0u);
    EXPECT_EQ(status, 0);
}

struct StallCase {
    std::string name;
    ResolverReply reply;
};

void PrintTo(const StallCase& c, std::ostream* out) {
    *out << c.name;
}

class StalledServer : public ::testing::TestWithParam<StallCase> {};

// The request gives up by itself: the server still holds the connection when the routine
// returns, and only lets go afterwards. Only a lower bound on the time is asserted.
TEST_P(StalledServer, IsGivenUpAfterTheReceiveTimeOutWithAnEmptyResult) {
    MisbehavingResolver server([reply = GetParam().reply](const std::string&) { return reply; });
    HttpRequestOptions options;
    options.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/?share=1Stall&pwd=";
    options.timeoutSeconds = 1;
    std::int32_t status = -1;
    options.status = &status;

    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(HttpRequest(options).empty());
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(status, 0);
    EXPECT_GE(waited, 1s);
    ASSERT_TRUE(server.waitUntilHeld(kConditionBound));
    server.letGo();
    const auto served = server.waitForServed(1, kConditionBound);
    ASSERT_EQ(served.size(), 1u);
    EXPECT_TRUE(served[0].clientLeft);
}

// A byte every 50 ms never lets a wait reach the receive time-out; the limit on the whole request
// ends it. Only a lower bound on the time is asserted.
TEST(WholeRequestLimit, EndsARequestWhoseServerSendsAByteNowAndThen) {
    MisbehavingResolver server([](const std::string&) {
        ResolverReply reply;
        reply.nextPiece = [](std::uint64_t) {
            std::this_thread::sleep_for(50ms);
            return std::string("d");
        };
        return reply;
    });
    HttpRequestOptions options;
    options.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/?share=1Drip&pwd=";
    std::int32_t status = -1;
    options.status = &status;
    const auto limited = [] {
        return platform::createHttpRequestObject({platform::maximumResponseBytes, 1000});
    };

    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(HttpRequest(options, limited).empty());
    // libcurl counts the limit on a clock of its own, in whole milliseconds.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 900ms);
    EXPECT_EQ(status, 0);
    const auto served = server.waitForServed(1, kConditionBound);
    ASSERT_EQ(served.size(), 1u);
    EXPECT_TRUE(served[0].clientLeft);
}

ResolverReply stallAfter(std::uint64_t bytes) {
    ResolverReply reply;
    reply.nextPiece = [](std::uint64_t) { return std::string(1024, 'p'); };
    reply.holdAfter = bytes;
    return reply;
}

INSTANTIATE_TEST_SUITE_P(Stalls, StalledServer,
                         ::testing::Values(StallCase{"takes the query and never answers",
                                                     [] {
                                                         ResolverReply reply;
                                                         reply.answers = false;
                                                         return reply;
                                                     }()},
                                           StallCase{"stops after its header", stallAfter(0)},
                                           StallCase{"stops in the middle of the body",
                                                     stallAfter(64 * 1024)}));

}  // namespace
}  // namespace lornette
