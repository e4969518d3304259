// The request object as the platform documents it, against plain loopback servers: on Windows
// the object on WinHTTP's functions, elsewhere the libcurl one.
#include "platform/handle_owners.h"
#include "platform/http_request_object/http_request_object.h"
#include "platform/http_request_object/raw_loopback_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lornette {
namespace {

using test_support::RawRequestCapture;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class RequestObject : public testing::Test {
  protected:
    std::string text(const std::vector<std::uint8_t>& bytes) {
        return {bytes.begin(), bytes.end()};
    }

    ComInitialisation com;
    std::shared_ptr<platform::HttpRequestObject> object = platform::createHttpRequestObject();
};

// Documented for GetAllResponseHeaders: every header of the response, each ended by a carriage
// return and line feed, the last followed by two of them. The status line is no header.
TEST_F(RequestObject, AllResponseHeadersAreTheHeaderLinesWithOneMoreLineEndAfterTheLast) {
    RawRequestCapture server(
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-Test: a b\r\nConnection: close\r\n\r\nok");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->open("GET", "http://" + server.address() + "/", false));

    ASSERT_TRUE(object->sendText(""));

    EXPECT_EQ(object->allResponseHeaders(),
              "Content-Length: 2\r\nX-Test: a b\r\nConnection: close\r\n\r\n");
}

constexpr const char* notFound =
    "HTTP/1.1 404 Not Found\r\nContent-Length: 12\r\nConnection: close\r\n\r\nno such page";

TEST_F(RequestObject, GivesTheStatusAndTheBodyOfAnErrorReply) {
    RawRequestCapture server(notFound);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->open("GET", "http://" + server.address() + "/missing", false));

    ASSERT_TRUE(object->sendText(""));

    EXPECT_EQ(object->status(), 404);
    EXPECT_EQ(text(object->responseBody()), "no such page");
    EXPECT_THAT(server.request(), StartsWith("GET /missing HTTP/1.1\r\n"));
}

TEST_F(RequestObject, GivesTheReasonPhraseAsTheStatusText) {
    RawRequestCapture server(notFound);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->open("GET", "http://" + server.address() + "/", false));

    ASSERT_TRUE(object->sendText(""));

    EXPECT_EQ(object->statusText(), "Not Found");
}

TEST_F(RequestObject, SendsAByteBodyWholeWithItsLength) {
    RawRequestCapture server;
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->open("POST", "http://" + server.address() + "/upload", false));

    ASSERT_TRUE(object->sendBytes({'a', 0, 'b'}));

    const std::string request = server.request();
    EXPECT_THAT(request, StartsWith("POST /upload HTTP/1.1\r\n"));
    EXPECT_THAT(request, HasSubstr("\r\nContent-Length: 3\r\n"));
    EXPECT_THAT(request, EndsWith(std::string("\r\n\r\na\0b", 7)));
}

TEST_F(RequestObject, AHeaderSetAgainUnderTheSameNameReplacesTheFirst) {
    RawRequestCapture server;
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->open("GET", "http://" + server.address() + "/", false));
    ASSERT_TRUE(object->setRequestHeader("X-A", "1"));
    ASSERT_TRUE(object->setRequestHeader("X-A", "2"));

    ASSERT_TRUE(object->sendText(""));

    const std::string request = server.request();
    EXPECT_THAT(request, HasSubstr("\r\nX-A: 2\r\n"));
    EXPECT_THAT(request, Not(HasSubstr("X-A: 1")));
}

TEST_F(RequestObject, ARefusedConnectionFailsTheSendAndLeavesNothingToRead) {
    const test_support::Socket closed = test_support::boundLoopbackSocket(false);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->open(
        "GET", "http://127.0.0.1:" + std::to_string(test_support::portOf(closed)) + "/", false));

    EXPECT_FALSE(object->sendText(""));

    EXPECT_EQ(object->status(), 0);
    EXPECT_EQ(object->allResponseHeaders(), "");
    EXPECT_THAT(object->responseBody(), IsEmpty());
}

}  // namespace
}  // namespace lornette
