// Waiting without freezing: the wait lasts its time while handlers keep running, and the pump
// leaves the quit request to the main loop.
#include <algorithm>
#include <vector>

#include "automation/message_pump.h"
#include "support/emulated_desktop.h"

namespace {

constexpr UINT kPing = WM_APP + 1;

std::vector<UINT> handled;
int pingsToRepost = 0;

LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kPing || message == WM_TIMER) {
        handled.push_back(message);
        if (message == kPing && pingsToRepost > 0) {
            --pingsToRepost;
            PostMessageA(window, kPing, 0, 0);
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool swallowPings(const MSG& message) {
    return message.message == kPing;
}

class MessagePumpTest : public test_support::EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        // Waits on this thread run to their end on the desktop's manual clock.
        emu::control::useManualClock();
        emu::control::advanceClockWhenCallerWaits();
        handled.clear();
        pingsToRepost = 0;
        test_support::registerClass("Recording", recordingProcedure);
        window = test_support::createTopLevel("Recording", "");
    }
    HWND window = nullptr;
};

TEST_F(MessagePumpTest, AWaitLastsItsTimeWhileMessagesKeepArrivingAndHandlersRun) {
    SetTimer(window, 1, 10, nullptr);
    pingsToRepost = 50;
    PostMessageA(window, kPing, 0, 0);
    const DWORD start = GetTickCount();

    lornette::waitPumping(100);

    EXPECT_GE(GetTickCount() - start, 100u);
    EXPECT_NE(std::find(handled.begin(), handled.end(), kPing), handled.end());
    EXPECT_NE(std::find(handled.begin(), handled.end(), static_cast<UINT>(WM_TIMER)),
              handled.end());
}

TEST_F(MessagePumpTest, AWaitLastsItsTimeWithOrWithoutAKernelTimerAndWithNothingToDo) {
    for (const bool timersFail : {false, true}) {
        SCOPED_TRACE(timersFail);
        emu::control::setWaitableTimersFail(timersFail);
        const DWORD start = GetTickCount();
        lornette::waitPumping(100);
        EXPECT_GE(GetTickCount() - start, 100u);
    }
}

TEST_F(MessagePumpTest, WithoutAKernelTimerTheWaitStillHandlesMessagesAndLastsItsTime) {
    emu::control::setWaitableTimersFail(true);
    SetTimer(window, 1, 10, nullptr);
    pingsToRepost = 50;
    PostMessageA(window, kPing, 0, 0);
    const DWORD start = GetTickCount();

    lornette::waitPumping(100);

    EXPECT_GE(GetTickCount() - start, 100u);
    EXPECT_EQ(std::count(handled.begin(), handled.end(), kPing), 51);
    EXPECT_NE(std::find(handled.begin(), handled.end(), static_cast<UINT>(WM_TIMER)),
              handled.end());
}

TEST_F(MessagePumpTest, ThePumpHandlesWhatIsPendingAndLeavesTheQuitRequestQueued) {
    PostMessageA(window, kPing, 0, 0);
    PostMessageA(window, kPing, 0, 0);
    PostQuitMessage(7);

    lornette::pumpPendingMessages();

    EXPECT_EQ(handled, (std::vector<UINT>{kPing, kPing}));
    MSG next{};
    ASSERT_TRUE(PeekMessageA(&next, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(next.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(next.wParam, 7u);
}

TEST_F(MessagePumpTest, TheProgramsPreTranslationGetsItsTurnFirst) {
    PostMessageA(window, kPing, 0, 0);

    lornette::pumpPendingMessages(swallowPings);

    EXPECT_TRUE(handled.empty());
    MSG next{};
    EXPECT_FALSE(PeekMessageA(&next, nullptr, 0, 0, PM_NOREMOVE));
}

}  // namespace
