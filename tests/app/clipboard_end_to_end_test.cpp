// From a copied text to the filled result list, with the real program on the emulated desktop
// and the resolver stand-in behind the resolver's host name.
#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "app/program_fixture.h"
#include "clipboard/link_extractor.h"
#include "http/http_request.h"
#include "resolver/share_resolver.h"
#include "standins/resolver/resolver_standin.h"
#include "support/list_rows.h"

namespace {

using resolver_standin::sampleShares;
using test_support::cp936;
using test_support::utf8;

constexpr std::chrono::milliseconds kRepairTimeout{10000};

std::string resolverHost() {
    return resolver_standin::hostOfUrl(std::string(lornette::resolverBaseUrl));
}

std::string copiedText(const std::string& shareId, const std::string& code) {
    return cp936("链接: https://" + std::string(lornette::shareDomain) + "/s/" + shareId +
                 " 提取码: " + code + "\n复制这段内容打开");
}

const resolver_standin::SampleShare& sample(const std::string& shareId) {
    for (const auto& share : sampleShares()) {
        if (share.shareId == shareId) {
            return share;
        }
    }
    throw std::logic_error("no such sample share");
}

class ClipboardToListTest : public test_support::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        standIn_.emplace();
        emu::control::mapHost(resolverHost(), "127.0.0.1", standIn_->port());
    }

    void TearDown() override {
        ProgramTest::TearDown();
        standIn_.reset();
    }

    // The list's rows, each as its three cells in UTF-8.
    std::vector<std::vector<std::string>> rows() const {
        return test_support::listRowTexts(resultList());
    }

    // The row a file of a sample share must give.
    static std::vector<std::string> expectedRow(const std::string& shareId,
                                                const resolver_standin::SampleFile& file) {
        return {"http://" + resolverHost() + "/files/" + shareId + "/" + file.name, file.name,
                std::to_string(file.content.size()) + " B"};
    }

    bool waitUntilShown() {
        const auto deadline = std::chrono::steady_clock::now() + kRepairTimeout;
        while (!IsWindowVisible(mainWindow()) && std::chrono::steady_clock::now() < deadline) {
            emu::control::takeEvents(kRepairTimeout);
        }
        return IsWindowVisible(mainWindow());
    }

  private:
    std::optional<resolver_standin::ResolverStandIn> standIn_;
};

TEST_F(ClipboardToListTest, ACopiedLinkFillsTheListWithFilesThatCanBeFetched) {
    startQuietly();
    emu::control::copyText(copiedText("1SampleFiles", "abcd"));
    settle();
    EXPECT_TRUE(IsWindowVisible(mainWindow()));
    const auto& share = sample("1SampleFiles");
    std::vector<std::vector<std::string>> expected;
    for (const auto& file : share.files) {
        expected.push_back(expectedRow(share.shareId, file));
    }
    ASSERT_EQ(rows(), expected);

    const auto listed = emu::control::listRows(resultList());
    for (std::size_t i = 0; i < share.files.size(); ++i) {
        lornette::HttpRequestOptions download;
        download.url = listed[i].texts[0];
        const std::vector<std::uint8_t> body = lornette::HttpRequest(download);
        EXPECT_EQ(std::string(body.begin(), body.end()), share.files[i].content) << download.url;
    }
}

TEST_F(ClipboardToListTest, TheLockedShareNeedsItsCode) {
    startQuietly();
    emu::control::copyText(copiedText("1LockedFiles", "zz99"));
    settle();
    EXPECT_FALSE(IsWindowVisible(mainWindow()));
    emu::control::copyText(copiedText("1LockedFiles", "AB12"));
    settle();
    const auto& share = sample("1LockedFiles");
    EXPECT_EQ(
        rows(),
        (std::vector<std::vector<std::string>>{expectedRow(share.shareId, share.files.front())}));
}

TEST_F(ClipboardToListTest, ALinkMissedByABrokenChainStillFillsTheList) {
    startQuietly();
    emu::control::breakClipboardChain();
    emu::control::copyText(copiedText("1SampleFiles", "abcd"));
    ASSERT_TRUE(waitUntilShown());
    settle();
    EXPECT_EQ(rows().size(), sample("1SampleFiles").files.size());
    EXPECT_EQ(emu::control::firstClipboardViewer(), mainWindow());
}

// A resolver that holds every query until the test lets it go, then lists three files for each
// share: "<id>-1.txt" to "<id>-3.txt".
class HeldResolver {
  public:
    HeldResolver() {
        server_.Get("/", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            ++arrived_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
            response.set_content(page(request.get_param_value("share")), "text/html");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~HeldResolver() {
        release();
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
        server_.stop();
        thread_.join();
    }
    HeldResolver(const HeldResolver&) = delete;
    HeldResolver& operator=(const HeldResolver&) = delete;

    int port() const { return port_; }
    void waitForQueries(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return arrived_ >= count; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    static std::vector<std::string> fileRow(const std::string& shareId, int file) {
        const std::string number = std::to_string(file);
        return {"http://f/" + shareId + "/" + number, shareId + "-" + number + ".txt",
                shareId + " " + number};
    }

  private:
    static std::string page(const std::string& shareId) {
        std::string rows;
        for (int file = 1; file <= 3; ++file) {
            const auto cells = fileRow(shareId, file);
            rows += "<tr><td>" + cells[1] + "</td><td>" + cells[2] +
                    "</td><td><a target=\"_blank\" href=\"" + cells[0] + "\">点我下载</a>\n";
        }
        return rows;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    bool released_ = false;
};

// Each change is copied once the previous worker has read the clipboard and asked the
// resolver (a worker that finds the clipboard held by another reads nothing). The three then
// append their rows at the same time.
TEST_F(ClipboardToListTest, ThreeChangesGiveThreeWorkersWhoseRowsAllArriveWhole) {
    HeldResolver held;
    emu::control::mapHost(resolverHost(), "127.0.0.1", held.port());
    startQuietly();
    const std::string shares[] = {"1First", "1Second", "1Third"};
    for (int copied = 1; copied <= 3; ++copied) {
        emu::control::copyText(copiedText(shares[copied - 1], "abcd"));
        held.waitForQueries(copied);
    }
    held.release();
    settle();

    std::map<std::vector<std::string>, int> seen;
    for (const auto& cells : rows()) {
        ++seen[cells];
    }
    EXPECT_EQ(rows().size(), 9u);
    for (const std::string& share : shares) {
        for (int file = 1; file <= 3; ++file) {
            EXPECT_EQ(seen[HeldResolver::fileRow(share, file)], 1) << share << " " << file;
        }
    }
}

TEST_F(ClipboardToListTest, EndingTheProgramWhileWorkersResolveEndsItCleanly) {
    HeldResolver held;
    emu::control::mapHost(resolverHost(), "127.0.0.1", held.port());
    startQuietly();
    emu::control::copyText(copiedText("1First", "abcd"));
    held.waitForQueries(1);
    emu::control::copyText(copiedText("1Second", "abcd"));
    held.waitForQueries(2);

    // The workers keep the desktop busy, so nothing here waits for it to come to rest.
    const auto icon = onlyTrayIcon();
    emu::control::clickTrayIcon(icon.window, icon.id, emu::control::TrayClick::Right);
    const auto deadline = std::chrono::steady_clock::now() + kSettleTimeout;
    while (!emu::control::openMenu() && std::chrono::steady_clock::now() < deadline) {
        emu::control::takeEvents(kSettleTimeout);
    }
    ASSERT_TRUE(emu::control::chooseMenuItem(cp936("关闭")));
    ASSERT_TRUE(emu::control::waitForExit(process, kSettleTimeout));
    EXPECT_EQ(emu::control::exitCode(process), 0u);
    EXPECT_TRUE(emu::control::trayIcons().empty());

    held.release();
    EXPECT_TRUE(emu::control::waitUntilIdle(kSettleTimeout));
    EXPECT_EQ(mainWindow(), nullptr);
}

}  // namespace
