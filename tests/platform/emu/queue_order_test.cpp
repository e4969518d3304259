// The order in which a thread's queue gives out what waits in it, what GetQueueStatus reports,
// and painting: the desktop keeps the order the platform documents. PeekMessage's documentation
// gives it for a look without a filter: sent messages, posted messages, input (hardware)
// messages, sent messages again, WM_PAINT, WM_TIMER. WM_QUIT, like WM_PAINT and WM_TIMER, is
// made up only when the queue is otherwise empty of posted messages and input. WM_PAINT stays
// until the window validates itself (BeginPaint and EndPaint, or DefWindowProc), and
// UpdateWindow sends it straight to the procedure, only when there is something to repaint.
#include <chrono>
#include <vector>

#include "support/emulated_desktop.h"

namespace {

using namespace std::chrono_literals;
using test_support::createTopLevel;
using test_support::EmulatedDesktopTest;
using test_support::registerClass;

constexpr UINT kSent = WM_USER + 20;
constexpr UINT kPosted = WM_USER + 21;
constexpr UINT_PTR kTimerId = 7;

std::vector<UINT> handled;

LRESULT CALLBACK noting(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kSent:
        case kPosted:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_PAINT:
        case WM_TIMER:
            handled.push_back(message);
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class QueueOrderTest : public EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        handled.clear();
        registerClass("Noting", noting);
        window = createTopLevel("Noting", "noting", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
        ASSERT_NE(window, nullptr);
        drain();  // what showing the window left to do
        handled.clear();
    }

    // Handles every message the queue gives out until it is empty.
    static void drain() {
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
    }

    HWND window = nullptr;
};

#ifndef _WIN32  // the desktop's user, its manual clock and its idle state
TEST_F(QueueOrderTest, SentThenPostedThenInputThenPaintThenTimerWhateverTheOrderTheyCameIn) {
    emu::control::useManualClock();
    ASSERT_NE(SetTimer(window, kTimerId, 10, nullptr), 0u);
    ASSERT_TRUE(emu::control::advanceClock(10ms));
    InvalidateRect(window, nullptr, TRUE);
    emu::control::userClick({50, 50});
    PostMessageA(window, kPosted, 0, 0);
    const HANDLE sender = CreateThread(
        nullptr, 0,
        [](LPVOID target) -> DWORD {
            SendMessageA(static_cast<HWND>(target), kSent, 0, 0);
            return 0;
        },
        window, 0, nullptr);
    ASSERT_TRUE(emu::control::waitUntilIdle(5s)) << "the sender waits for its answer";

    const DWORD status = GetQueueStatus(QS_ALLINPUT);
    EXPECT_EQ(HIWORD(status), static_cast<WORD>(QS_SENDMESSAGE | QS_POSTMESSAGE | QS_MOUSEBUTTON |
                                                QS_PAINT | QS_TIMER));
    EXPECT_EQ(HIWORD(GetQueueStatus(QS_INPUT)), static_cast<WORD>(QS_MOUSEBUTTON));
    EXPECT_EQ(LOWORD(GetQueueStatus(QS_ALLINPUT)), 0u) << "nothing new since the last look";

    drain();
    KillTimer(window, kTimerId);
    EXPECT_EQ(handled, (std::vector<UINT>{kSent, kPosted, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PAINT,
                                          WM_TIMER}));
    EXPECT_EQ(WaitForSingleObject(sender, 5000), WAIT_OBJECT_0) << "the sender got its answer";
    CloseHandle(sender);
}

TEST_F(QueueOrderTest, InputWaitsBehindEveryPostedMessageEvenOnesPostedAfterIt) {
    emu::control::pressKey('A');
    PostMessageA(window, kPosted, 0, 0);
    PostMessageA(window, kPosted, 0, 0);
    EXPECT_EQ(HIWORD(GetQueueStatus(QS_INPUT)), static_cast<WORD>(QS_KEY));
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    DispatchMessageA(&message);
    PostMessageA(window, kPosted, 0, 0);
    drain();
    EXPECT_EQ(handled, (std::vector<UINT>{kPosted, kPosted, kPosted, WM_KEYDOWN, WM_KEYUP}));
}
#endif

TEST_F(QueueOrderTest, APaintStaysInTheQueueUntilTheWindowValidatesItself) {
    InvalidateRect(window, nullptr, TRUE);
    EXPECT_EQ(HIWORD(GetQueueStatus(QS_PAINT)), static_cast<WORD>(QS_PAINT));
    MSG message{};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "not taken by the look";
    EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));
    DispatchMessageA(&message);  // DefWindowProc validates
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(handled, std::vector<UINT>{WM_PAINT});
}

TEST_F(QueueOrderTest, UpdateWindowPaintsAtOnceOnlyWhatHasSomethingToRepaint) {
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_TRUE(handled.empty()) << "nothing to repaint";
    InvalidateRect(window, nullptr, TRUE);
    InvalidateRect(window, nullptr, TRUE);
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_EQ(handled, std::vector<UINT>{WM_PAINT}) << "one paint for both invalidations";
    MSG message{};
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

// --- The list view's repaints ------------------------------------------------------------------

#ifndef _WIN32  // the list view's paints as the emulated desktop counts them
class ListRepaintTest : public QueueOrderTest {
  protected:
    void SetUp() override {
        QueueOrderTest::SetUp();
        list = test_support::createChild(window, WC_LISTVIEWA, "", 1, {0, 0, 100, 100});
        ASSERT_NE(list, nullptr);
        drain();
    }
    void insertRows(int count) {
        for (int row = 0; row < count; ++row) {
            LVITEMA item{};
            item.iItem = row;
            SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    int paints() const { return emu::control::listView(list)->paints; }

    HWND list = nullptr;
};

TEST_F(ListRepaintTest, AShownListRepaintsAfterChangesOnceItsThreadLooksAtItsQueue) {
    insertRows(3);
    EXPECT_EQ(paints(), 0);
    drain();
    EXPECT_EQ(paints(), 1);
}

TEST_F(ListRepaintTest, WithRedrawOffChangesLeaveThePictureAloneUntilInvalidated) {
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LVM_SETITEMCOUNT, 1000, 0);
    insertRows(5);
    EXPECT_EQ(HIWORD(GetQueueStatus(QS_PAINT)), 0u);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(emu::control::listView(list)->redraw);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    EXPECT_EQ(paints(), 1);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 5) << "room made, no rows added";
    drain();
    EXPECT_EQ(paints(), 1);
}

TEST_F(ListRepaintTest, AHiddenListHasNothingToRepaint) {
    ShowWindow(window, SW_HIDE);
    insertRows(2);
    drain();
    EXPECT_EQ(paints(), 0);
}
#endif

}  // namespace
