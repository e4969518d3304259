// Which waits keep the desktop from resting: a timer's work pausing may count as rest, while any
// other wait for a time does not; a window timer of the shortest interval is a turn still to come.
#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>

#include "support/emulated_desktop.h"

#ifndef _WIN32  // the emulated desktop's control API

namespace {

using namespace std::chrono_literals;
using test_support::EmulatedDesktopTest;

constexpr DWORD kLongPause = 60000;

// Says it is pausing, then waits with a time-out until the test lets it go on.
void pause() {
    const HANDLE pausing = OpenEventA(EVENT_ALL_ACCESS, FALSE, "pausing");
    const HANDLE release = OpenEventA(EVENT_ALL_ACCESS, FALSE, "release");
    SetEvent(pausing);
    WaitForSingleObject(release, kLongPause);
    CloseHandle(release);
    CloseHandle(pausing);
}

LRESULT CALLBACK pausingOnTimer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        KillTimer(window, wParam);
        pause();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class TimerPausesTest : public EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        pausing = CreateEventA(nullptr, TRUE, FALSE, "pausing");
        release = CreateEventA(nullptr, TRUE, FALSE, "release");
    }
    void TearDown() override {
        SetEvent(release);
        CloseHandle(release);
        CloseHandle(pausing);
        EmulatedDesktopTest::TearDown();
    }

    HANDLE pausing = nullptr;
    HANDLE release = nullptr;
};

TEST_F(TimerPausesTest, ATimersWorkPausingCountsAsRestOnlyWhenAsked) {
    emu::control::ForeignProgram other("C:\\Other\\other.exe");
    other.run([] { test_support::registerClass("Pausing", pausingOnTimer); });
    const HWND window = other.createWindow("Pausing", "", WS_POPUP, {0, 0, 10, 10});
    emu::control::recordMessages(window);
    ASSERT_TRUE(emu::control::waitUntilIdle(5s));
    EXPECT_TRUE(emu::control::waitsForInput(other.threadId()));
    const DWORD before = GetTickCount();
    other.run([window] { SetTimer(window, 1, 1, nullptr); });
    ASSERT_EQ(WaitForSingleObject(pausing, INFINITE), WAIT_OBJECT_0);

    EXPECT_TRUE(emu::control::waitUntilIdle(5s, emu::control::TimerPauses::Resting));
    EXPECT_FALSE(emu::control::waitUntilIdle(20ms)) << "the pause lasts until released";
    EXPECT_FALSE(emu::control::waitsForInput(other.threadId()));
    const auto active = emu::control::activeThreads();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].processId, other.processId());
    EXPECT_TRUE(active[0].waitingForTime);
    EXPECT_TRUE(active[0].handlingTimerMessage);
    const auto received = emu::control::recordedMessages(window);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().message, static_cast<UINT>(WM_TIMER));
    EXPECT_GE(received.back().time, before + 1) << "the time it reached the procedure";

    SetEvent(release);
    EXPECT_TRUE(emu::control::waitUntilIdle(5s));
    EXPECT_TRUE(emu::control::activeThreads().empty());
}

TEST_F(TimerPausesTest, AWaitForATimeOutsideATimersWorkKeepsTheDesktopBusy) {
    const DWORD process = emu::control::launchProcess("C:\\Waiter\\waiter.exe", [] {
        pause();
        return 0;
    });
    ASSERT_EQ(WaitForSingleObject(pausing, INFINITE), WAIT_OBJECT_0);
    EXPECT_FALSE(emu::control::waitUntilIdle(20ms, emu::control::TimerPauses::Resting));
    const auto active = emu::control::activeThreads();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].processId, process);
    EXPECT_TRUE(active[0].waitingForTime);
    EXPECT_FALSE(active[0].handlingTimerMessage);
    SetEvent(release);
    EXPECT_TRUE(emu::control::waitForExit(process, 5s));
}

// Takes one turn: the timer goes at its first tick.
LRESULT CALLBACK oneTurnOnTimer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        KillTimer(window, wParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

struct TimerAtRest {
    const char* name;
    UINT elapse;
    bool tickBeforeRest;  // on real time
};

void PrintTo(const TimerAtRest& timer, std::ostream* out) {
    *out << timer.name;
}

class WindowTimerRestTest : public EmulatedDesktopTest,
                            public ::testing::WithParamInterface<TimerAtRest> {
  protected:
    // A window of another program whose GUI thread sets the timer, once the desktop is at rest.
    HWND setTimerInOtherProgram(emu::control::ForeignProgram& other) {
        other.run([] { test_support::registerClass("OneTurn", oneTurnOnTimer); });
        const HWND window = other.createWindow("OneTurn", "", WS_POPUP, {0, 0, 10, 10});
        emu::control::recordMessages(window);
        EXPECT_TRUE(emu::control::waitUntilIdle(5s));
        other.run([window, elapse = GetParam().elapse] { SetTimer(window, 1, elapse, nullptr); });
        return window;
    }

    static std::size_t ticks(HWND window) {
        const auto received = emu::control::recordedMessages(window);
        return static_cast<std::size_t>(std::count_if(
            received.begin(), received.end(),
            [](const auto& message) { return message.message == static_cast<UINT>(WM_TIMER); }));
    }
};

TEST_P(WindowTimerRestTest, OnRealTimeOnlyTheShortestIntervalIsATurnStillToCome) {
    emu::control::ForeignProgram other("C:\\Other\\other.exe");
    const HWND window = setTimerInOtherProgram(other);
    ASSERT_TRUE(emu::control::waitUntilIdle(5s));
    EXPECT_EQ(ticks(window), GetParam().tickBeforeRest ? 1u : 0u);
}

TEST_P(WindowTimerRestTest, OnTheManualClockEveryTimerWaitsForItsTime) {
    emu::control::useManualClock();
    emu::control::ForeignProgram other("C:\\Other\\other.exe");
    const HWND window = setTimerInOtherProgram(other);
    ASSERT_TRUE(emu::control::waitUntilIdle(5s));
    EXPECT_EQ(ticks(window), 0u);
    ASSERT_TRUE(emu::control::advanceClock(9ms));
    EXPECT_EQ(ticks(window), 0u) << "1 ms before the shortest interval";
    ASSERT_TRUE(emu::control::advanceClock(std::chrono::milliseconds(GetParam().elapse)));
    EXPECT_EQ(ticks(window), 1u);
}

INSTANTIATE_TEST_SUITE_P(Intervals, WindowTimerRestTest,
                         ::testing::Values(TimerAtRest{"Shortest", USER_TIMER_MINIMUM, true},
                                           // Raised to the shortest interval, as SetTimer does.
                                           TimerAtRest{"BelowTheShortest", 1, true},
                                           TimerAtRest{"Longer", kLongPause, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace

#endif
