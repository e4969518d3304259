// Which waits keep the desktop from resting: a timer's work pausing may count as rest, while any
// other wait for a time does not.
#include <chrono>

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

}  // namespace

#endif
