// Double clicks as Windows makes them ("Mouse Input Overview", double-click messages): the second
// press of the same button on the same window, within the double-click time (GetDoubleClickTime)
// of the first and within the rectangle of SM_CXDOUBLECLK by SM_CYDOUBLECLK pixels centred on it,
// is a double click. In the client area it reaches the window as WM_LBUTTONDBLCLK only where the
// window's class has CS_DBLCLKS, as a plain press elsewhere; outside the client area it is
// WM_NCLBUTTONDBLCLK whatever the class ("A window need not have the CS_DBLCLKS style to receive
// WM_NCLBUTTONDBLCLK messages"). A third press starts anew. The button and the list view are of
// classes with CS_DBLCLKS, and a push button takes the second press of a double click as a press
// ("For other buttons, a double-click is processed as a WM_LBUTTONDOWN message"), so two quick
// clicks are two clicks.
#include <chrono>
#include <string>
#include <vector>

#include "support/emulated_desktop.h"

namespace {

using test_support::createChild;
using test_support::createTopLevel;
using test_support::EmulatedDesktopTest;

constexpr DWORD kCaptioned = WS_POPUP | WS_CAPTION | WS_VISIBLE;

struct Press {
    HWND window;
    UINT message;
    DWORD time;
};

bool isButtonMessage(UINT message) {
    return (message >= WM_LBUTTONDOWN && message <= WM_RBUTTONDBLCLK) ||
           (message >= WM_NCLBUTTONDOWN && message <= WM_NCRBUTTONDBLCLK);
}

// Keeps the default procedure away from the mouse: on a caption it would move the window.
LRESULT CALLBACK target(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return isButtonMessage(message) ? 0 : DefWindowProcA(window, message, wParam, lParam);
}

std::vector<WORD> buttonNotices;

LRESULT CALLBACK parentOfButtons(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && lParam != 0) {
        buttonNotices.push_back(HIWORD(wParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void registerTargetClass(const char* name, UINT style) {
#ifdef _WIN32
    test_support::rememberClass(name);
#endif
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = style;
    windowClass.lpfnWndProc = target;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
}

class DoubleClickTest : public EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        buttonNotices.clear();
        registerTargetClass("TakesDoubleClicks", CS_DBLCLKS);
        registerTargetClass("TakesPressesOnly", 0);
    }

    // Takes the next message waiting for this thread, if any, and dispatches it; notes a button
    // message.
    static bool takeMessage(std::vector<Press>& seen) {
        MSG message{};
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            return false;
        }
        if (isButtonMessage(message.message)) {
            seen.push_back({message.hwnd, message.message, message.time});
        }
        DispatchMessageA(&message);
        return true;
    }

    // The button messages this thread's queue gives out until `count` have come; the wait is
    // bounded only so that a lost message fails the test instead of hanging it.
    static std::vector<Press> awaitButtonMessages(std::size_t count) {
        std::vector<Press> seen;
        const DWORD start = GetTickCount();
        while (seen.size() < count && GetTickCount() - start < 30000) {
            if (!takeMessage(seen)) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
            }
        }
        return seen;
    }

    // The button messages waiting for this thread, of the window only.
    static std::vector<UINT> waitingButtonMessages(HWND window) {
        std::vector<Press> seen;
        while (takeMessage(seen)) {
        }
        std::vector<UINT> messages;
        for (const Press& press : seen) {
            if (press.window == window) {
                messages.push_back(press.message);
            }
        }
        return messages;
    }

    static POINT onScreen(HWND window, POINT clientPoint) {
        ClientToScreen(window, &clientPoint);
        return clientPoint;
    }
};

TEST_F(DoubleClickTest, TheButtonAndTheListViewAreOfClassesThatTakeDoubleClicks) {
    const HWND parent = createTopLevel("TakesPressesOnly", "parent");
    for (const char* className : {"Button", WC_LISTVIEWA}) {
        const HWND control = createChild(parent, className, "", 1, {0, 0, 100, 30});
        ASSERT_NE(control, nullptr) << className;
        EXPECT_NE(GetClassLongPtrA(control, GCL_STYLE) & CS_DBLCLKS, 0u) << className;
    }
    EXPECT_EQ(GetClassLongPtrA(parent, GCL_STYLE) & CS_DBLCLKS, 0u);
}

TEST_F(DoubleClickTest, APushButtonTakesADoubleClicksSecondPressAsAPressAndClicksOnEachRelease) {
    test_support::registerClass("ParentOfButtons", parentOfButtons);
    const HWND parent =
        createTopLevel("ParentOfButtons", "parent", kCaptioned, {100, 100, 300, 200});
    const HWND button = createChild(parent, "Button", "OK", 7, {10, 10, 90, 40},
                                    WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
    const LPARAM inside = MAKELPARAM(20, 15);
    const LPARAM outside = MAKELPARAM(200, 15);
    struct Case {
        const char* name;
        std::vector<std::pair<UINT, LPARAM>> messages;
        std::vector<WORD> notices;
    };
    const std::vector<Case> cases{
        {"a double click",
         {{WM_LBUTTONDOWN, inside},
          {WM_LBUTTONUP, inside},
          {WM_LBUTTONDBLCLK, inside},
          {WM_LBUTTONUP, inside}},
         {BN_CLICKED, BN_CLICKED}},
        {"a release without a press", {{WM_LBUTTONUP, inside}}, {}},
        {"a press released elsewhere", {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, outside}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buttonNotices.clear();
        for (const auto& [message, point] : c.messages) {
            SendMessageA(button, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, point);
        }
        EXPECT_EQ(buttonNotices, c.notices);
    }
}

// The rule holds whatever the time between the two presses turns out to be: each try reads it
// from the messages and expects a double click exactly when it is within the double-click time.
// Tries go on, each at a point of its own, until one pair came within that time.
TEST_F(DoubleClickTest, TwoQuickClicksMakeADoubleClickWhereTheClassOrThePlaceAsksForIt) {
    struct Case {
        const char* name;
        const char* className;
        POINT point;  // in client coordinates
        UINT press;
        UINT doubleClick;
    };
    const std::vector<Case> cases{
        {"client area, CS_DBLCLKS",
         "TakesDoubleClicks",
         {20, 20},
         WM_LBUTTONDOWN,
         WM_LBUTTONDBLCLK},
        {"client area, no CS_DBLCLKS",
         "TakesPressesOnly",
         {20, 20},
         WM_LBUTTONDOWN,
         WM_LBUTTONDOWN},
        {"caption, no CS_DBLCLKS",
         "TakesPressesOnly",
         {20, -8},
         WM_NCLBUTTONDOWN,
         WM_NCLBUTTONDBLCLK},
    };
    int left = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND window =
            createTopLevel(c.className, c.name, kCaptioned, {left, 100, left + 300, 300});
        left += 320;
        ASSERT_NE(window, nullptr);
        bool quick = false;
        for (int attempt = 0; attempt < 20 && !quick; ++attempt) {
            const POINT at = onScreen(window, {c.point.x + 10 * attempt, c.point.y});
            SetCursorPos(at.x, at.y);
            mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
            mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
            const auto seen = awaitButtonMessages(4);
            ASSERT_EQ(seen.size(), 4u);
            ASSERT_EQ(seen[2].window, window);
            EXPECT_EQ(seen[0].message, c.press);
            quick = seen[2].time - seen[0].time <= GetDoubleClickTime();
            EXPECT_EQ(seen[2].message, quick ? c.doubleClick : c.press)
                << "second press " << seen[2].time - seen[0].time << " ms after the first";
        }
        EXPECT_TRUE(quick) << "no two presses came within the double-click time";
    }
}

#ifndef _WIN32  // the desktop's user acting on the manual clock

using namespace std::chrono_literals;

class DoubleClickRulesTest : public DoubleClickTest {
  protected:
    void SetUp() override {
        DoubleClickTest::SetUp();
        emu::control::useManualClock();
    }

    // Clicks the window's client point, then waits `gap` and clicks `offset` away from it; the
    // message of the second press.
    UINT secondPress(HWND window, POINT clientPoint, std::chrono::milliseconds gap, POINT offset,
                     emu::control::MouseButton button = emu::control::MouseButton::Left) {
        const POINT first = onScreen(window, clientPoint);
        emu::control::userClick(first, button);
        EXPECT_TRUE(emu::control::advanceClock(gap));
        emu::control::userClick({first.x + offset.x, first.y + offset.y}, button);
        const auto seen = waitingButtonMessages(window);
        return seen.size() == 4 ? seen[2] : 0;
    }
};

TEST_F(DoubleClickRulesTest, TheSecondPressIsADoubleClickWithinTheTimeAndTheRectangleOnly) {
    const std::chrono::milliseconds time{GetDoubleClickTime()};
    const int halfWidth = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    const int halfHeight = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    EXPECT_EQ(time, 500ms) << "Windows' default";
    EXPECT_EQ(halfWidth, 2);
    EXPECT_EQ(halfHeight, 2);
    struct Case {
        const char* name;
        std::chrono::milliseconds gap;
        POINT offset;
        UINT expected;
    };
    const std::vector<Case> cases{
        {"at once, at the same point", 0ms, {0, 0}, WM_LBUTTONDBLCLK},
        {"the double-click time later, a pixel off", time, {1, -1}, WM_LBUTTONDBLCLK},
        {"a millisecond later still", time + 1ms, {0, 0}, WM_LBUTTONDOWN},
        {"right of the rectangle", 0ms, {halfWidth + 1, 0}, WM_LBUTTONDOWN},
        {"below the rectangle", 0ms, {0, halfHeight + 1}, WM_LBUTTONDOWN},
    };
    const HWND window =
        createTopLevel("TakesDoubleClicks", "rules", kCaptioned, {100, 100, 400, 400});
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case apart from the one before, by place.
        row += 20;
        EXPECT_EQ(secondPress(window, {20, row}, c.gap, c.offset), c.expected);
    }
}

TEST_F(DoubleClickRulesTest, TheRightButtonToo) {
    const HWND window =
        createTopLevel("TakesDoubleClicks", "right", kCaptioned, {100, 100, 400, 400});
    EXPECT_EQ(secondPress(window, {20, 20}, 0ms, {0, 0}, emu::control::MouseButton::Right),
              static_cast<UINT>(WM_RBUTTONDBLCLK));
    EXPECT_EQ(secondPress(window, {20, -8}, 0ms, {0, 0}, emu::control::MouseButton::Right),
              static_cast<UINT>(WM_NCRBUTTONDBLCLK));
}

TEST_F(DoubleClickRulesTest, AThirdPressStartsANewDoubleClick) {
    const HWND window =
        createTopLevel("TakesDoubleClicks", "third", kCaptioned, {100, 100, 400, 400});
    const POINT at = onScreen(window, {20, 20});
    for (int click = 0; click < 4; ++click) {
        emu::control::userClick(at);
    }
    EXPECT_EQ(waitingButtonMessages(window),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                 WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

// Side by side, a pixel apart: the second press lies within the rectangle of the first, on the
// other window; and a press on the caption does not pair with one in the client area.
TEST_F(DoubleClickRulesTest, ThePressesOfADoubleClickLandOnOneWindowAndOnePartOfIt) {
    createTopLevel("TakesDoubleClicks", "left", WS_POPUP | WS_VISIBLE, {100, 100, 200, 200});
    const HWND rightWindow =
        createTopLevel("TakesDoubleClicks", "right", WS_POPUP | WS_VISIBLE, {200, 100, 300, 200});
    emu::control::userClick({199, 150});
    emu::control::userClick({200, 150});
    const auto seen = waitingButtonMessages(rightWindow);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], static_cast<UINT>(WM_LBUTTONDOWN));

    const HWND captioned =
        createTopLevel("TakesDoubleClicks", "captioned", kCaptioned, {100, 300, 400, 600});
    const POINT edge = onScreen(captioned, {20, 0});
    emu::control::userClick({edge.x, edge.y - 1});
    emu::control::userClick(edge);
    EXPECT_EQ(waitingButtonMessages(captioned),
              (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

#endif

}  // namespace
