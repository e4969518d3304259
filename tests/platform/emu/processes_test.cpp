// Emulated processes: their end, their exit code, and what goes with them.
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/emulated_desktop.h"

namespace {

using namespace std::chrono_literals;
using test_support::EmulatedDesktopTest;

TEST_F(EmulatedDesktopTest, AProcessEndsWithTheCodeGivenToExitProcessOrReturnedByItsEntry) {
    const DWORD exiting = emu::control::launchProcess("C:\\a.exe", []() -> int { ExitProcess(7); });
    const DWORD returning = emu::control::launchProcess("C:\\b.exe", [] { return 3; });
    ASSERT_TRUE(emu::control::waitForExit(exiting, 5s));
    ASSERT_TRUE(emu::control::waitForExit(returning, 5s));
    EXPECT_EQ(emu::control::exitCode(exiting), 7u);
    EXPECT_EQ(emu::control::exitCode(returning), 3u);
}

TEST_F(EmulatedDesktopTest, AnEndedProcessLeavesNoWindowsAndItsBlockedThreadsStop) {
    std::atomic<HWND> window{nullptr};
    std::atomic<bool> loopLeftNormally{false};
    const DWORD process = emu::control::launchProcess("C:\\c.exe", [&] {
        window = CreateWindowExA(0, "Static", "main", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0)) {
            DispatchMessageA(&message);
        }
        loopLeftNormally = true;
        return 0;
    });
    ASSERT_TRUE(emu::control::waitUntilIdle(5s));
    ASSERT_NE(window.load(), nullptr);
    EXPECT_FALSE(emu::control::exitCode(process).has_value());
    emu::control::terminateProcess(process, 9);
    ASSERT_TRUE(emu::control::waitForExit(process, 5s));
    EXPECT_EQ(emu::control::exitCode(process), 9u);
    EXPECT_FALSE(IsWindow(window));
    emu::control::reset();  // joins the process's thread
    EXPECT_FALSE(loopLeftNormally);
}

// Owns a handle, as the programs' own owners do.
struct OwnedEvent {
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    ~OwnedEvent() { CloseHandle(event); }
};

TEST_F(EmulatedDesktopTest, AThreadOfAnEndedProcessReleasesWhatItHoldsAndStopsAtItsNextCall) {
    std::promise<void> holding;
    std::promise<void> processEnded;
    std::atomic<bool> releasedWithoutStopping{false};
    std::atomic<bool> ranPastItsNextCall{false};
    const DWORD process = emu::control::launchProcess("C:\r.exe", [&] {
        {
            const OwnedEvent owned;
            const HWND window = CreateWindowExA(0, "Static", "held", WS_POPUP, 0, 0, 10, 10,
                                                nullptr, nullptr, nullptr, nullptr);
            holding.set_value();
            processEnded.get_future().wait();  // outside the desktop: nothing stops it here
            DestroyWindow(window);
        }  // the owner closes its handle on the ordinary way out of the block
        releasedWithoutStopping = true;
        GetTickCount();
        ranPastItsNextCall = true;
        return 0;
    });
    holding.get_future().wait();
    emu::control::terminateProcess(process, 4);
    processEnded.set_value();
    emu::control::reset();  // joins the process's thread
    EXPECT_TRUE(releasedWithoutStopping);
    EXPECT_FALSE(ranPastItsNextCall);
}

std::vector<std::pair<UINT, WPARAM>> endSessionMessages;
bool refuseTheLogOff = false;

LRESULT CALLBACK answersTheLogOff(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_QUERYENDSESSION && message != WM_ENDSESSION) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    endSessionMessages.emplace_back(message, wParam);
    EXPECT_EQ(static_cast<DWORD>(lParam), static_cast<DWORD>(ENDSESSION_LOGOFF));
    return message == WM_QUERYENDSESSION && !refuseTheLogOff ? TRUE : FALSE;
}

// "All windows of processes in the logon session being logged off receive the
// WM_QUERYENDSESSION and WM_ENDSESSION messages", and its processes are terminated; a window that
// answers no keeps the session, and every process, going.
TEST_F(EmulatedDesktopTest,
       ALogOffAsksEveryWindowThenEndsEveryProcessButTheCallersUnlessOneRefuses) {
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "agreed");
        emu::control::ForeignProgram answering("C:\\answering.exe");
        emu::control::ForeignProgram other("C:\\other.exe");
        const HWND window = answering.createWindow("Static", "", WS_POPUP, {0, 0, 10, 10});
        answering.run([&] {
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(answersTheLogOff));
        });
        const HWND mine = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          nullptr, nullptr);
        endSessionMessages.clear();
        refuseTheLogOff = refused;

        EXPECT_EQ(emu::control::logOff(), !refused);
        const std::vector<std::pair<UINT, WPARAM>> expected{
            {WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, refused ? FALSE : TRUE}};
        EXPECT_EQ(endSessionMessages, expected);
        const std::optional<UINT> ended =
            refused ? std::nullopt : std::optional<UINT>(emu::control::kEndedWithTheSession);
        EXPECT_EQ(emu::control::exitCode(answering.processId()), ended);
        EXPECT_EQ(emu::control::exitCode(other.processId()), ended);
        EXPECT_TRUE(IsWindow(mine)) << "the caller's own process goes on";
        DestroyWindow(mine);
    }
}

TEST_F(EmulatedDesktopTest, NamedEventsOfAnEndedProcessAreGone) {
    const DWORD process = emu::control::launchProcess("C:\\d.exe", []() -> int {
        CreateEventA(nullptr, FALSE, FALSE, "held");
        ExitProcess(0);
    });
    ASSERT_TRUE(emu::control::waitForExit(process, 5s));
    EXPECT_EQ(OpenEventA(EVENT_ALL_ACCESS, FALSE, "held"), nullptr);
}

// --- The end of a process is at once ------------------------------------------------------------

namespace {

constexpr UINT kNoteAfterEnd = WM_USER + 20;

struct CallAfterEnd {
    const char* name;
    std::function<void(HWND foreign)> call;
};

void PrintTo(const CallAfterEnd& c, std::ostream* out) {
    *out << c.name;
}

class EndedProcessCallTest : public EmulatedDesktopTest,
                             public ::testing::WithParamInterface<CallAfterEnd> {};

// Fulfils the promise when the thread's stack unwinds past it, whichever way.
struct Unwound {
    std::promise<void>& promise;
    ~Unwound() { promise.set_value(); }
};

}  // namespace

TEST_P(EndedProcessCallTest, NoCallReturnsIntoTheCodeOfAnEndedProcessAndNothingGoesOut) {
    emu::control::ForeignProgram other("C:\\Other\\other.exe");
    const HWND foreign = other.createWindow("Static", "foreign", WS_POPUP, {0, 0, 10, 10});
    emu::control::recordMessages(foreign);
    std::atomic<bool> go{false};
    std::atomic<bool> returned{false};
    std::promise<void> unwound;
    const DWORD process = emu::control::launchProcess("C:\\Ended\\ended.exe", [&] {
        const Unwound guard{unwound};
        while (!go) {
            std::this_thread::yield();  // plain code, no call into the desktop
        }
        GetParam().call(foreign);
        returned = true;
        return 0;
    });
    emu::control::terminateProcess(process, 1);
    go = true;
    ASSERT_EQ(unwound.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(returned) << "the call returned into the ended process's code";
    other.settle();
    EXPECT_TRUE(emu::control::recordedMessages(foreign).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, EndedProcessCallTest,
    ::testing::Values(
        CallAfterEnd{"PostMessage",
                     [](HWND foreign) { PostMessageA(foreign, kNoteAfterEnd, 0, 0); }},
        CallAfterEnd{"SendMessage",
                     [](HWND foreign) { SendMessageA(foreign, kNoteAfterEnd, 0, 0); }},
        CallAfterEnd{"GetTickCount", [](HWND) { GetTickCount(); }},
        CallAfterEnd{"IsWindow", [](HWND foreign) { IsWindow(foreign); }},
        CallAfterEnd{"CreateThread",
                     [](HWND) {
                         CreateThread(
                             nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0, nullptr);
                     }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EmulatedDesktopTest, AMessageSentByAnEndedProcessIsNotDeliveredWhenTheReceiverLooks) {
    const HANDLE release = CreateEventA(nullptr, TRUE, FALSE, "release receiver");
    std::atomic<HWND> receiverWindow{nullptr};
    std::atomic<int> delivered{0};
    const DWORD receiver = emu::control::launchProcess("C:\\Receiver\\receiver.exe", [&] {
        receiverWindow = CreateWindowExA(0, "Static", "receiver", WS_POPUP, 0, 0, 10, 10, nullptr,
                                         nullptr, nullptr, nullptr);
        const HANDLE released = OpenEventA(EVENT_ALL_ACCESS, FALSE, "release receiver");
        WaitForSingleObject(released, INFINITE);  // takes no messages meanwhile
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0)) {
            DispatchMessageA(&message);
        }
        return 0;
    });
    ASSERT_TRUE(emu::control::waitUntilIdle(5s));
    emu::control::recordMessages(receiverWindow);

    const DWORD sender = emu::control::launchProcess("C:\\Sender\\sender.exe", [&] {
        int onTheStack = 5;
        SendMessageA(receiverWindow, kNoteAfterEnd, 0, reinterpret_cast<LPARAM>(&onTheStack));
        ++delivered;
        return 0;
    });
    ASSERT_TRUE(emu::control::waitUntilIdle(5s)) << "the sender waits for its answer";
    emu::control::terminateProcess(sender, 1);
    ASSERT_TRUE(emu::control::waitForExit(sender, 5s));
    SetEvent(release);
    ASSERT_TRUE(emu::control::waitUntilIdle(5s));
    EXPECT_TRUE(emu::control::recordedMessages(receiverWindow).empty());
    EXPECT_EQ(delivered.load(), 0);
    EXPECT_FALSE(emu::control::exitCode(receiver).has_value());
    CloseHandle(release);
}

}  // namespace
