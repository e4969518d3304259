// The desktop's clock: every wait that ends by time follows it, and tests move it by hand.
#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "support/emulated_desktop.h"

namespace {

using namespace std::chrono_literals;
using test_support::EmulatedDesktopTest;

class ClockTest : public EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        emu::control::useManualClock();
    }

    // Runs `wait` on the main thread of a new process; `ended` turns true when the wait is over.
    DWORD launchWaiter(std::function<void()> wait) {
        return emu::control::launchProcess(
            "C:\\Waiter\\waiter.exe", [this, wait = std::move(wait)] {
                wait();
                ended = true;
                MSG message;
                GetMessageA(&message, nullptr, 0, 0);  // stays for the test to look at
                return 0;
            });
    }

    std::atomic<bool> ended{false};
};

TEST_F(ClockTest, TheTickCountMovesOnlyWithTheClock) {
    const DWORD start = GetTickCount();
    ASSERT_TRUE(emu::control::waitUntilIdle(5s));
    EXPECT_EQ(GetTickCount(), start);
    ASSERT_TRUE(emu::control::advanceClock(250ms));
    EXPECT_EQ(GetTickCount() - start, 250u);
}

struct TimedWait {
    const char* name;
    std::function<void()> wait;  // a wait that ends 100 ms after it starts
};

void PrintTo(const TimedWait& wait, std::ostream* out) {
    *out << wait.name;
}

class TimedWaitTest : public ClockTest, public ::testing::WithParamInterface<TimedWait> {};

TEST_P(TimedWaitTest, EndsWhenTheClockReachesItsTimeAndNotBefore) {
    launchWaiter(GetParam().wait);
    ASSERT_TRUE(emu::control::waitUntilIdle(5s));
    ASSERT_TRUE(emu::control::advanceClock(99ms));
    EXPECT_FALSE(ended) << "still waiting 1 ms before its time";
    ASSERT_TRUE(emu::control::advanceClock(1ms));
    EXPECT_TRUE(ended);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, TimedWaitTest,
    ::testing::Values(
        TimedWait{"Sleep", [] { Sleep(100); }},
        TimedWait{"WaitTimeOut",
                  [] {
                      const HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
                      WaitForSingleObject(event, 100);
                  }},
        TimedWait{"MessageWaitTimeOut",
                  [] { MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT); }},
        TimedWait{"WaitableTimer",
                  [] {
                      const HANDLE timer = CreateWaitableTimerA(nullptr, FALSE, nullptr);
                      LARGE_INTEGER due{};
                      due.QuadPart = -1'000'000;
                      SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
                      MsgWaitForMultipleObjects(1, &timer, FALSE, INFINITE, QS_ALLINPUT);
                  }},
        TimedWait{"ThreadTimer",
                  [] {
                      SetTimer(nullptr, 0, 100, nullptr);
                      MSG message;
                      GetMessageA(&message, nullptr, 0, 0);
                  }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ClockTest, RunningUntilIdleStopsAtTheLastDueTimeWithinTheLimit) {
    launchWaiter([] {
        Sleep(30);
        Sleep(40);
    });
    const DWORD start = GetTickCount();
    ASSERT_TRUE(emu::control::runUntilIdleAdvancingClock(1000ms));
    EXPECT_TRUE(ended);
    EXPECT_EQ(GetTickCount() - start, 70u);
}

TEST_F(ClockTest, AdvancingStopsAtEveryDueTimeOnTheWay) {
    std::atomic<int> wakes{0};
    launchWaiter([&] {
        for (int i = 0; i < 10; ++i) {
            Sleep(10);
            ++wakes;
        }
    });
    ASSERT_TRUE(emu::control::advanceClock(55ms));
    EXPECT_EQ(wakes.load(), 5);
    ASSERT_TRUE(emu::control::advanceClock(1000ms));
    EXPECT_EQ(wakes.load(), 10);
    EXPECT_TRUE(ended);
}

TEST_F(ClockTest, TheCallersOwnWaitRunsToItsEndWhenItDrivesTheClock) {
    emu::control::advanceClockWhenCallerWaits();
    const DWORD start = GetTickCount();
    Sleep(500);
    EXPECT_EQ(GetTickCount() - start, 500u);
}

}  // namespace
