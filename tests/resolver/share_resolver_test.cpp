// The resolver query against a real local server, with the program running on the emulated
// desktop: the URL it sends, the pages it reads and the rows and window it leaves behind.
#include "resolver/share_resolver.h"

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "app/program_fixture.h"
#include "standins/resolver/resolver_standin.h"
#include "support/list_rows.h"

namespace {

using lornette::ShareLink;
using test_support::cp936;
using test_support::utf8;

struct UrlCase {
    ShareLink link;
    std::string query;  // what follows the base URL
};

TEST(ResolverRequestUrl, RemovesSpacesFromTheShareIdAndTouchesNothingElse) {
    const UrlCase cases[] = {
        {{"1AbC dEf ", "ab12"}, "?share=1AbCdEf&pwd=ab12"},
        {{"1AbCdEf", ""}, "?share=1AbCdEf&pwd="},
        {{"1AbCdEf\n", "AB12"}, "?share=1AbCdEf\n&pwd=AB12"},
        {{"1Ab\tCd~", ""}, "?share=1Ab\tCd~&pwd="},
        {{"", ""}, "?share=&pwd="},
    };
    for (const UrlCase& c : cases) {
        EXPECT_EQ(lornette::resolverRequestUrl(c.link),
                  std::string(lornette::resolverBaseUrl) + c.query)
            << c.link.shareId;
    }
}

std::string row(const std::string& name, const std::string& size, const std::string& link) {
    return "<td>" + name + "</td><td>" + size + "</td><td><a target=\"_blank\" href=\"" + link +
           "\">点我下载</a>";
}

// A resolver on 127.0.0.1 that the desktop reaches under the resolver's host name. It answers
// each share id with the page set for it and keeps the request targets it received.
class ResolverTest : public test_support::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        server_.Get("/", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            targets_.push_back(request.target);
            const std::string page = pages_[request.get_param_value("share")];
            if (page == kStall) {
                released_.wait(lock, [this] { return released; });
                return;
            }
            response.set_content(page, "text/html; charset=utf-8");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        mapResolverTo(port_);
        startQuietly();
        emu::control::takeEvents();
    }

    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            released = true;
        }
        released_.notify_all();
        ProgramTest::TearDown();
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
        server_.stop();
        thread_.join();
    }

    static void mapResolverTo(int port) {
        emu::control::mapHost(resolver_standin::hostOfUrl(std::string(lornette::resolverBaseUrl)),
                              "127.0.0.1", port);
    }

    // The page is UTF-8, as the resolver sends it.
    void setPage(const std::string& shareId, const std::string& page) {
        std::lock_guard lock(mutex_);
        pages_[shareId] = page;
    }

    std::vector<std::string> targets() {
        std::lock_guard lock(mutex_);
        return targets_;
    }

    // The list's rows, each as its three cells in UTF-8.
    std::vector<std::vector<std::string>> rows() const {
        return test_support::listRowTexts(resultList());
    }

    int timesShown() const {
        int shown = 0;
        for (const auto& event : emu::control::takeEvents()) {
            shown += event.kind == emu::control::DesktopEvent::Kind::WindowShown &&
                     event.window == mainWindow();
        }
        return shown;
    }

    void resolve(const ShareLink& link) {
        startProgramThread([&, main = mainWindow()] { lornette::resolve(main, link); }).wait();
        settle();
    }

    static constexpr const char* kStall = "stall";
    bool released = false;

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, std::string> pages_;
    std::vector<std::string> targets_;
};

TEST_F(ResolverTest, SendsTheShareIdWithoutItsSpaces) {
    resolve({"1AbC dEf ", "ab12"});
    resolve({"1AbCdEf", ""});
    EXPECT_EQ(targets(),
              (std::vector<std::string>{"/?share=1AbCdEf&pwd=ab12", "/?share=1AbCdEf&pwd="}));
}

TEST_F(ResolverTest, AppendsOneRowPerFileInPageOrderAfterShowingTheWindowOnce) {
    setPage("1Three", "<html><table>\n<tr>" + row("一.txt", "1 KB", "http://f/1") + "</td></tr>\n" +
                          "<TR><TD>二.zip</TD><TD>2 MB</TD><TD><A TARGET=\"x\" "
                          "HREF=\"http://f/2\">点我下载</A>\n" +
                          "<tr><td>no</td><td>anchor</td><td><a target=\"_blank\" "
                          "href=\"http://f/n\">下载</a>\n" +
                          "<tr>" + row("三.pdf", "3 GB", "http://f/3") + "</table></html>");
    resolve({"1Three", ""});
    EXPECT_EQ(timesShown(), 1);
    EXPECT_TRUE(IsWindowVisible(mainWindow()));
    EXPECT_EQ(GetForegroundWindow(), mainWindow());
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"http://f/1", "一.txt", "1 KB"},
                                                             {"http://f/2", "二.zip", "2 MB"},
                                                             {"http://f/3", "三.pdf", "3 GB"}}));
}

TEST_F(ResolverTest, ReadsThePageOnlyUpToItsFirstZeroByte) {
    setPage("1Zero", row("before.txt", "1", "http://f/a") + "\n" + std::string(1, '\0') + "\n" +
                         row("after.txt", "2", "http://f/b"));
    resolve({"1Zero", ""});
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"http://f/a", "before.txt", "1"}}));
}

TEST_F(ResolverTest, DecodesPercentEscapesAnywhereInThePage) {
    setPage("1Escaped",
            row("%E6%96%87%E4%BB%B6 1.txt", "5%25", "http://f/%E6%96%87%E4%BB%B6%201.txt"));
    resolve({"1Escaped", ""});
    EXPECT_EQ(rows(),
              (std::vector<std::vector<std::string>>{{"http://f/文件 1.txt", "文件 1.txt", "5%"}}));
}

TEST_F(ResolverTest, TheSameLinkTwiceAppendsItsRowsTwice) {
    setPage("1Twice", row("a.txt", "1", "http://f/a") + "\n" + row("b.txt", "2", "http://f/b"));
    resolve({"1Twice", ""});
    resolve({"1Twice", ""});
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_EQ(rows()[2], rows()[0]);
    EXPECT_EQ(rows()[3], rows()[1]);
}

// Pages without rows, a refused connection and a server that never answers leave everything as
// it was: no row, and a hidden window stays hidden.
TEST_F(ResolverTest, NoRowsLeaveTheListAndTheHiddenWindowAlone) {
    setPage("1NoRows", "<html><p>提取码错误</p></html>");
    setPage("1Stalls", kStall);
    resolve({"1NoRows", ""});
    resolve({"1Unknown", ""});  // an empty page
    resolve({"1Stalls", ""});
    mapResolverTo(1);  // nothing listens there
    resolve({"1NoRows", ""});
    EXPECT_EQ(targets().size(), 3u);
    EXPECT_EQ(timesShown(), 0);
    EXPECT_FALSE(IsWindowVisible(mainWindow()));
    EXPECT_TRUE(rows().empty());
}

}  // namespace
