// The clipboard workers' queries in turns, in the running program: with every turn taken, a
// copied link waits without a thread of its own; the worker of a query that ends asks the
// waiting links, the newest first, each of them, and then gives its turn back. And a change whose
// worker cannot start, with no worker alive, gets one on a later tick of the program's timer.
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/program_fixture.h"
#include "clipboard/clipboard_watcher.h"
#include "clipboard/link_extractor.h"
#include "clipboard/query_turns.h"
#include "resolver/share_resolver.h"
#include "standins/resolver/misbehaving_resolver.h"
#include "standins/resolver/resolver_standin.h"

namespace {

using namespace std::chrono_literals;
using lornette::ShareLink;
using resolver_standin::MisbehavingResolver;
using resolver_standin::ResolverReply;
namespace queryTurns = lornette::queryTurns;

constexpr auto kTurnsBound = 180s;

const char* const kStalledShare = "1Stalled";

std::string linkWithCode(const std::string& shareId) {
    return test_support::cp936("链接: https://" + std::string(lornette::shareDomain) + "/s/" +
                               shareId + " 提取码: abcd\n");
}

class QueryTurnsTest : public test_support::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        resolver_.emplace([](const std::string& shareId) {
            ResolverReply reply;
            reply.answers = shareId != kStalledShare;
            reply.nextPiece = resolver_standin::pageOf("<p>此分享没有文件</p>\n");
            return reply;
        });
        emu::control::mapHost(resolver_standin::hostOfUrl(std::string(lornette::resolverBaseUrl)),
                              "127.0.0.1", resolver_->port());
        startQuietly();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        resolver_.reset();
    }

    // Takes a turn as a worker does, from this thread; true when the link may be asked now.
    bool takeTurn() {
        ShareLink link{"1Pretended", ""};
        return SendMessageA(mainWindow(), queryTurns::kTakeTurnMessage, 0,
                            reinterpret_cast<LPARAM>(&link)) == 0;
    }
    // Ends a turn as a worker does; the link it is to ask next, none when nothing waits.
    std::optional<ShareLink> endTurn() {
        ShareLink link;
        const LRESULT next = SendMessageA(mainWindow(), queryTurns::kTurnEndedMessage, 0,
                                          reinterpret_cast<LPARAM>(&link));
        return next != 0 ? std::optional<ShareLink>(link) : std::nullopt;
    }

    // Waits until `count` of the program's clipboard workers have ended.
    bool workersEnded(std::size_t count) const {
        const auto deadline = std::chrono::steady_clock::now() + kTurnsBound;
        while (std::chrono::steady_clock::now() < deadline) {
            std::size_t ended = 0;
            for (const auto& thread : emu::control::startedThreads()) {
                ended += thread.processId == process &&
                         thread.stackReservation == lornette::kWorkerStackReservation &&
                         thread.ended;
            }
            if (ended >= count) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    std::vector<std::string> servedShares(std::size_t count) {
        std::vector<std::string> shares;
        for (const auto& query : resolver_->waitForServed(count, kTurnsBound)) {
            shares.push_back(query.shareId);
        }
        return shares;
    }

    std::optional<MisbehavingResolver> resolver_;
};

TEST_F(QueryTurnsTest, WithEveryTurnTakenLinksWaitAndTheNewestIsAskedFirst) {
    for (int turn = 1; turn < queryTurns::kMostQueriesAtOnce; ++turn) {
        ASSERT_TRUE(takeTurn()) << "turn " << turn;
    }
    // The last turn goes to this link's worker, whose query the resolver holds.
    emu::control::copyText(linkWithCode(kStalledShare));
    ASSERT_TRUE(resolver_->waitUntilHeld(kTurnsBound));
    // Every turn is taken: these links wait, and the workers that found them end.
    EXPECT_FALSE(takeTurn()) << "this thread's link waits rather than going past the bound";
    emu::control::copyText(linkWithCode("1Older"));
    ASSERT_TRUE(workersEnded(1));
    emu::control::copyText(linkWithCode("1Newer"));
    ASSERT_TRUE(workersEnded(2));

    // The held query ends; its worker asks the waiting links one after the other, the newest
    // first, and then gives its turn back.
    resolver_->letGo();
    EXPECT_EQ(servedShares(4),
              (std::vector<std::string>{kStalledShare, "1Newer", "1Older", "1Pretended"}));
    ASSERT_TRUE(workersEnded(3));
    EXPECT_FALSE(endTurn().has_value()) << "nothing waits any more";

    // A turn is free now: a link copied now is asked at once.
    emu::control::copyText(linkWithCode("1Afterwards"));
    EXPECT_EQ(servedShares(5).back(), "1Afterwards");
    EXPECT_TRUE(running());
}

TEST_F(QueryTurnsTest, ALinkWhoseWorkerCannotStartIsAskedOnALaterTick) {
    constexpr std::chrono::milliseconds kTick{1000};
    emu::control::useManualClock();
    emu::control::setThreadStartsFail(true);
    emu::control::copyText(copiedLink("1Waited"));
    ASSERT_TRUE(emu::control::advanceClock(kTick));
    ASSERT_TRUE(emu::control::advanceClock(kTick));
    EXPECT_TRUE(resolver_->waitForServed(1, 0ms).empty()) << "no worker while threads fail";

    emu::control::setThreadStartsFail(false);
    ASSERT_TRUE(emu::control::advanceClock(kTick));
    EXPECT_EQ(servedShares(1), std::vector<std::string>{"1Waited"});
    ASSERT_TRUE(workersEnded(1));
    EXPECT_TRUE(running());
}

}  // namespace
