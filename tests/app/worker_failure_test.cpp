// Failures stay where they happen: a clipboard worker whose allocation fails, while it reads the
// clipboard or while its query runs, ends with no row, as a failed request does; a page whose
// rows find no room in the list on the GUI thread is lost alone, and its worker is not left
// waiting. Each time the program runs on, the rows already listed stay, and a link copied
// afterwards is listed. The failures come from outside the program: a bound on allocations, which
// replaces operator new in this executable of its own (ThreadSanitizer does not follow the
// blocks of an uninstrumented library, such as the HTTP library of the other tests' servers,
// through a replaced operator new).
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/program_fixture.h"
#include "clipboard/link_extractor.h"
#include "clipboard/query_turns.h"
#include "resolver/share_resolver.h"
#include "standins/resolver/misbehaving_resolver.h"
#include "support/allocation_bound.h"
#include "support/list_rows.h"

namespace {

using namespace std::chrono_literals;
using resolver_standin::MisbehavingResolver;
using resolver_standin::ResolverReply;
using test_support::AllocationBound;
using Rows = std::vector<std::vector<std::string>>;

constexpr auto kConditionBound = 180s;
constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;

// A page of 20,000 rows takes about 2 MiB in the list; the bound leaves room for a few rows.
constexpr std::uint64_t kRowsWithoutRoom = 20'000;
constexpr std::size_t kGuiThreadBound = 256 * kKiB;
// Past what one request's body may take while the bound holds, well within the response bound.
constexpr std::size_t kProcessBound = 4 * kMiB;

const char* const kEarlierShare = "1Earlier";
const char* const kFailingShare = "1Failing";
const char* const kLaterShare = "1Later";

// The resolver's host, which the desktop maps to the test's resolver: the base URL's authority.
std::string resolverHost() {
    const std::string base(lornette::resolverBaseUrl);
    const std::size_t start = base.find("//") + 2;
    return base.substr(start, base.find('/', start) - start);
}

std::string copiedLink(const std::string& shareId) {
    return test_support::cp936("链接: https://" + std::string(lornette::shareDomain) + "/s/" +
                               shareId + " 提取码: abcd\n");
}

ResolverReply pageOfRows(std::optional<std::uint64_t> rows, std::optional<std::uint64_t> bytes) {
    ResolverReply reply;
    reply.nextPiece = resolver_standin::numberedRows(rows, bytes);
    return reply;
}

Rows numberedRowTexts(std::uint64_t first, std::uint64_t last) {
    Rows rows;
    for (std::uint64_t row = first; row <= last; ++row) {
        rows.push_back(resolver_standin::numberedRowCells(row));
    }
    return rows;
}

// Where the bound holds: on every thread of the program, or on its GUI thread alone.
enum class Bounded { Everywhere, GuiThread };

struct FailureCase {
    std::string name;
    // What the failing share's page is.
    std::function<ResolverReply()> page;
    // What the clipboard holds to ask for it.
    std::function<std::string()> copied;
    Bounded bounded;
    // Whether the failing share is asked at all.
    bool asked = true;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class WorkerFailure : public test_support::ProgramTest,
                      public ::testing::WithParamInterface<FailureCase> {
  protected:
    void TearDown() override {
        ProgramTest::TearDown();
        resolver_.reset();
    }

    MisbehavingResolver& serve() {
        resolver_.emplace([](const std::string& shareId) {
            if (shareId == kEarlierShare) {
                return pageOfRows(2, std::nullopt);
            }
            if (shareId == kLaterShare) {
                return pageOfRows(1, std::nullopt);
            }
            return GetParam().page();
        });
        emu::control::mapHost(resolverHost(), "127.0.0.1", resolver_->port());
        return *resolver_;
    }

    void settleLong() { ASSERT_TRUE(emu::control::waitUntilIdle(kConditionBound)); }

    Rows rows() const { return test_support::listRowTexts(resultList()); }

    // The program's clipboard workers, as the desktop recorded the threads it started: the
    // threads of the program's process that reserved a worker's stack.
    std::vector<emu::control::StartedThread> workers() const {
        std::vector<emu::control::StartedThread> found;
        for (const auto& thread : emu::control::startedThreads()) {
            if (thread.processId == process &&
                thread.stackReservation == lornette::kWorkerStackReservation) {
                found.push_back(thread);
            }
        }
        return found;
    }

    std::optional<MisbehavingResolver> resolver_;
};

TEST_P(WorkerFailure, EndsTheWorkerWithNoRowAndTheProgramRunsOn) {
    MisbehavingResolver& resolver = serve();
    startQuietly();
    emu::control::copyText(copiedLink(kEarlierShare));
    settleLong();
    const Rows earlier = numberedRowTexts(1, 2);
    ASSERT_EQ(rows(), earlier);

    {
        std::optional<AllocationBound> bound;
        if (GetParam().bounded == Bounded::Everywhere) {
            bound.emplace(kProcessBound);
        } else {
            emu::control::runOnThreadOf(
                mainWindow(), [] { test_support::boundThisThreadsAllocations(kGuiThreadBound); });
        }
        emu::control::copyText(GetParam().copied());
        settleLong();
        emu::control::runOnThreadOf(mainWindow(),
                                    [] { test_support::boundThisThreadsAllocations(0); });
    }
    EXPECT_TRUE(running());
    EXPECT_EQ(rows(), earlier);
    EXPECT_TRUE(IsWindowVisible(mainWindow()));
    const auto served = resolver.waitForServed(GetParam().asked ? 2 : 1, kConditionBound);
    ASSERT_EQ(served.size(), GetParam().asked ? 2u : 1u);
    if (GetParam().asked) {
        EXPECT_EQ(served[1].shareId, kFailingShare);
    }
    const auto started = workers();
    EXPECT_EQ(started.size(), 2u);
    for (const auto& worker : started) {
        EXPECT_TRUE(worker.ended) << "worker thread " << worker.threadId;
    }

    emu::control::copyText(copiedLink(kLaterShare));
    settleLong();
    Rows expected = earlier;
    expected.push_back(resolver_standin::numberedRowCells(1));
    EXPECT_EQ(rows(), expected);
    // The failed query gave its turn back: every turn is free.
    for (int turn = 1; turn <= lornette::queryTurns::kMostQueriesAtOnce; ++turn) {
        lornette::ShareLink link{"1Pretended", ""};
        ASSERT_EQ(SendMessageA(mainWindow(), lornette::queryTurns::kTakeTurnMessage, 0,
                               reinterpret_cast<LPARAM>(&link)),
                  0)
            << "turn " << turn;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WorkerFailure,
    ::testing::Values(
        FailureCase{"the worker cannot copy the clipboard's text",
                    [] { return pageOfRows(1, std::nullopt); },
                    [] { return copiedLink(kFailingShare) + std::string(5 * kMiB, ' '); },
                    Bounded::Everywhere, false},
        FailureCase{"the worker cannot hold the page",
                    [] { return pageOfRows(std::nullopt, 5 * kMiB); },
                    [] { return copiedLink(kFailingShare); }, Bounded::Everywhere, true},
        FailureCase{"the list has no room for the page's rows",
                    [] { return pageOfRows(kRowsWithoutRoom, std::nullopt); },
                    [] { return copiedLink(kFailingShare); }, Bounded::GuiThread, true}));

}  // namespace
