// The clipboard watcher on a window of the test's own thread, in a viewer chain with other
// viewers: one worker per change, the chain served as its protocol asks, and a cut-off chain
// repaired on the second tick. The workers' end messages wait in the test thread's queue until
// the test hands them to the window, so the test says when the watcher learns that a worker
// ended.
#include "clipboard/clipboard_watcher.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "support/emulated_desktop.h"

namespace {

namespace watcher = lornette::clipboardWatcher;

constexpr std::chrono::milliseconds kIdleTimeout{10000};
constexpr auto kBound = static_cast<std::uint64_t>(watcher::kMostWorkersAtOnce);
constexpr UINT kProbeMessage = WM_USER + 5;
constexpr LRESULT kProbeAnswer = 42;

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Message&) const = default;
};
std::vector<Message> reachedPreviousProcedure;
// The watcher's record for the test's run, which the watched window's procedure takes out of the
// chain as the window goes.
watcher::Watcher* installedWatcher = nullptr;

// The watched window's own procedure, which the watcher's comes in front of.
LRESULT CALLBACK watchedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    reachedPreviousProcedure.push_back({message, wParam, lParam});
    if (message == kProbeMessage) {
        return kProbeAnswer;
    }
    if (message == WM_DESTROY) {
        watcher::uninstall(*installedWatcher);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Another well-behaved clipboard viewer.
struct Viewer {
    HWND next = nullptr;
    int updates = 0;
    std::vector<std::pair<HWND, HWND>> chainChanges;
};
std::map<HWND, Viewer> viewers;

LRESULT CALLBACK viewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Viewer& viewer = viewers[window];
    if (message == WM_DRAWCLIPBOARD) {
        ++viewer.updates;
        if (viewer.next != nullptr) {
            SendMessageA(viewer.next, message, wParam, lParam);
        }
        return 0;
    }
    if (message == WM_CHANGECBCHAIN) {
        const auto removed = reinterpret_cast<HWND>(wParam);
        viewer.chainChanges.emplace_back(removed, reinterpret_cast<HWND>(lParam));
        if (removed == viewer.next) {
            viewer.next = reinterpret_cast<HWND>(lParam);
        } else if (viewer.next != nullptr) {
            SendMessageA(viewer.next, message, wParam, lParam);
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class ClipboardWatcherTest : public test_support::EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        reachedPreviousProcedure.clear();
        viewers.clear();
        test_support::registerClass("WatchedWindow", watchedWindowProc);
        test_support::registerClass("ChainViewer", viewerProc);
    }

    HWND installWatcher() {
        const HWND window = test_support::createTopLevel("WatchedWindow", "");
        installedWatcher = &watched.emplace();
        watcher::install(*watched, window);
        return window;
    }

    // The watcher as the test's run keeps it, made on the test's thread, its GUI thread, once the
    // desktop has taken the thread in.
    std::optional<watcher::Watcher> watched;

    HWND joinViewer() {
        const HWND window = test_support::createTopLevel("ChainViewer", "");
        const HWND next = SetClipboardViewer(window);
        viewers[window].next = next;
        return window;
    }

    // Waits until the desktop is at rest and counts the workers by the desktop's record of the
    // threads it started in the test's own process; by then every one of them has ended.
    // Hands the window the end messages of `count` workers, oldest first.
    static void reportWorkersEnded(int count) {
        for (int worker = 0; worker < count; ++worker) {
            MSG message;
            ASSERT_TRUE(PeekMessageA(&message, nullptr, watcher::kWorkerEndedMessage,
                                     watcher::kWorkerEndedMessage, PM_REMOVE))
                << "worker " << worker;
            DispatchMessageA(&message);
        }
    }

    // Starts as many workers as the watcher lets be alive at once, and lets them end unreported.
    void fillTheBound() {
        for (int change = 0; change < watcher::kMostWorkersAtOnce; ++change) {
            emu::control::emptyClipboard();
        }
        ASSERT_EQ(workersStarted(), kBound);
    }

    std::uint64_t workersStarted() {
        EXPECT_TRUE(emu::control::waitUntilIdle(kIdleTimeout));
        const DWORD ownProcess = emu::control::defaultProcessId();
        std::uint64_t workers = 0;
        for (const emu::control::StartedThread& thread : emu::control::startedThreads()) {
            if (thread.processId == ownProcess) {
                EXPECT_TRUE(thread.ended) << "worker thread " << thread.threadId;
                ++workers;
            }
        }
        return workers;
    }
};

TEST_F(ClipboardWatcherTest, EveryChangeStartsOneWorkerAlsoOneWithoutText) {
    installWatcher();
    EXPECT_EQ(workersStarted(), 0u) << "joining the chain is no change";
    emu::control::copyText("no link in here");
    emu::control::emptyClipboard();
    emu::control::copyText("no link in here");
    EXPECT_EQ(workersStarted(), 3u);
}

TEST_F(ClipboardWatcherTest, EveryMessageReachesThePreviousProcedureUnchanged) {
    const HWND window = installWatcher();
    reachedPreviousProcedure.clear();
    EXPECT_EQ(SendMessageA(window, kProbeMessage, 7, 9), kProbeAnswer);
    emu::control::copyText("text");
    EXPECT_EQ(reachedPreviousProcedure,
              (std::vector<Message>{{kProbeMessage, 7, 9}, {WM_DRAWCLIPBOARD, 0, 0}}));
    EXPECT_EQ(workersStarted(), 1u);
}

TEST_F(ClipboardWatcherTest, AViewerAfterTheWindowGetsEveryUpdate) {
    const HWND before = joinViewer();
    installWatcher();
    viewers[before].updates = 0;
    emu::control::copyText("one");
    emu::control::emptyClipboard();
    EXPECT_EQ(viewers[before].updates, 2);
    EXPECT_EQ(workersStarted(), 2u);
}

TEST_F(ClipboardWatcherTest, DestroyingTheWindowLinksItsNeighbours) {
    const HWND before = joinViewer();
    const HWND window = installWatcher();
    const HWND after = joinViewer();
    viewers[before].updates = 0;

    DestroyWindow(window);
    EXPECT_EQ(viewers[after].chainChanges, (std::vector<std::pair<HWND, HWND>>{{window, before}}));
    emu::control::copyText("text");
    EXPECT_EQ(viewers[before].updates, 1);
    EXPECT_EQ(workersStarted(), 0u);
}

TEST_F(ClipboardWatcherTest, FollowsTheChainWhenViewersLeave) {
    const HWND first = joinViewer();
    const HWND second = joinViewer();
    const HWND window = installWatcher();
    const HWND after = joinViewer();
    EXPECT_EQ(watched->nextViewer, second);

    // Its successor leaves: the window takes the successor's successor.
    ChangeClipboardChain(second, viewers[second].next);
    EXPECT_EQ(watched->nextViewer, first);
    // A viewer further on leaves: the window passes the news on.
    ChangeClipboardChain(first, nullptr);
    EXPECT_EQ(watched->nextViewer, nullptr);
    EXPECT_EQ(viewers[after].next, window);
}

TEST_F(ClipboardWatcherTest, AChainCutOffInFrontIsJoinedAgainOnTheSecondTick) {
    const HWND window = installWatcher();
    const HWND misbehaving = emu::control::breakClipboardChain();
    emu::control::copyText("text");
    EXPECT_EQ(workersStarted(), 0u) << "the update never arrives";

    watcher::noticeMissedChanges(*watched);
    EXPECT_EQ(workersStarted(), 0u) << "one tick may just be early";
    watcher::noticeMissedChanges(*watched);
    EXPECT_EQ(workersStarted(), 1u) << "the missed change gets its worker";
    EXPECT_EQ(emu::control::firstClipboardViewer(), window);
    EXPECT_EQ(watched->nextViewer, misbehaving);

    emu::control::copyText("again");
    watcher::noticeMissedChanges(*watched);
    watcher::noticeMissedChanges(*watched);
    EXPECT_EQ(workersStarted(), 2u);
}

TEST_F(ClipboardWatcherTest, AnnouncedChangesNeedNoRepair) {
    const HWND window = installWatcher();
    emu::control::copyText("text");
    watcher::noticeMissedChanges(*watched);
    watcher::noticeMissedChanges(*watched);
    EXPECT_EQ(workersStarted(), 1u);
    EXPECT_EQ(emu::control::firstClipboardViewer(), window);
}

TEST_F(ClipboardWatcherTest, ChangesWhileTheBoundIsReachedWaitForAWorkerToEnd) {
    installWatcher();
    fillTheBound();
    emu::control::copyText("first while full");
    emu::control::copyText("second while full");
    EXPECT_EQ(workersStarted(), kBound) << "no room for another worker";

    // One worker's end makes room for one: it reads what the clipboard holds by now, for both.
    const std::uint64_t opened = emu::control::clipboardOpenAttempts();
    reportWorkersEnded(1);
    EXPECT_EQ(workersStarted(), kBound + 1);
    EXPECT_GT(emu::control::clipboardOpenAttempts(), opened);
    reportWorkersEnded(watcher::kMostWorkersAtOnce);
    EXPECT_EQ(workersStarted(), kBound + 1) << "nothing waits any more";

    // The room is there again: a change starts its worker at once.
    emu::control::copyText("later");
    EXPECT_EQ(workersStarted(), kBound + 2);
}

// A copier that puts each text on the clipboard only once the last one was read, as the storm's
// copier does: every text waits for room and is read as soon as a worker ends.
TEST_F(ClipboardWatcherTest, ACopierThatWaitsForEachReadLosesNothing) {
    installWatcher();
    fillTheBound();
    constexpr std::uint64_t kTexts = 3;
    for (std::uint64_t text = 1; text <= kTexts; ++text) {
        const std::uint64_t opened = emu::control::clipboardOpenAttempts();
        emu::control::copyText("text " + std::to_string(text));
        ASSERT_EQ(workersStarted(), kBound + text - 1);
        EXPECT_EQ(emu::control::clipboardOpenAttempts(), opened) << "text " << text << " unread";
        reportWorkersEnded(1);
        ASSERT_EQ(workersStarted(), kBound + text);
        EXPECT_GT(emu::control::clipboardOpenAttempts(), opened) << "text " << text << " read";
    }
}

// A process out of room for another thread: the change waits, and its worker starts when a
// worker ends or, with none alive to end, on the next tick.
TEST_F(ClipboardWatcherTest, AChangeWhoseWorkerCannotStartWaitsForTheNextChance) {
    installWatcher();
    emu::control::copyText("alive");
    EXPECT_EQ(workersStarted(), 1u);
    emu::control::setThreadStartsFail(true);
    emu::control::copyText("cannot start");
    watcher::startWaitingWorker(*watched);
    EXPECT_EQ(workersStarted(), 1u);
    emu::control::setThreadStartsFail(false);
    reportWorkersEnded(1);
    EXPECT_EQ(workersStarted(), 2u) << "started as the first worker's end was reported";

    reportWorkersEnded(1);
    emu::control::setThreadStartsFail(true);
    emu::control::copyText("none alive");
    EXPECT_EQ(workersStarted(), 2u);
    emu::control::setThreadStartsFail(false);
    watcher::startWaitingWorker(*watched);
    EXPECT_EQ(workersStarted(), 3u) << "started on the tick";
    watcher::startWaitingWorker(*watched);
    EXPECT_EQ(workersStarted(), 3u) << "once";
}

}  // namespace
