// The cursor and synthetic mouse input: what is recorded and where it is delivered.
#include <optional>
#include <vector>

#include "support/emulated_desktop.h"
#include "support/wine.h"

namespace {

using test_support::EmulatedDesktopTest;

#ifndef _WIN32  // clicks on another program's windows on the emulated desktop
constexpr DWORD kClickFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP;

class InputTest : public EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        other.emplace("C:\\other.exe");
        // A captioned dialog at (500, 300)-(900, 500) of another program.
        dialog =
            other->createWindow("#32770", "Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                {500, 300, 900, 500});
        emu::control::recordMessages(dialog);
    }

    std::vector<emu::control::RecordedMessage> delivered() {
        other->settle();
        return emu::control::recordedMessages(dialog);
    }

    std::optional<emu::control::ForeignProgram> other;
    HWND dialog = nullptr;
};

TEST_F(InputTest, AClickInTheClientAreaArrivesAsButtonMessagesInClientCoordinates) {
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    SetCursorPos(origin.x + 30, origin.y + 40);
    mouse_event(kClickFlags, 0, 0, 0, 0);

    const auto input = emu::control::injectedInput();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].flags, kClickFlags);
    EXPECT_EQ(input[0].at.x, origin.x + 30);
    EXPECT_EQ(input[0].at.y, origin.y + 40);
    EXPECT_EQ(input[0].target, dialog);

    const auto seen = delivered();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(seen[1].lParam, MAKELPARAM(30, 40));
}

TEST_F(InputTest, AClickAboveTheClientAreaLandsOnTheCaption) {
    POINT point{371, -14};
    ClientToScreen(dialog, &point);
    SetCursorPos(point.x, point.y);
    mouse_event(kClickFlags, 0, 0, 0, 0);

    const auto seen = delivered();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_NCLBUTTONDOWN));
    EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(HTCAPTION));
    EXPECT_TRUE(IsWindow(dialog));
}

TEST_F(InputTest, AClickOnTheCloseBoxClosesTheWindow) {
    RECT outer{};
    GetWindowRect(dialog, &outer);
    SetCursorPos(outer.right - 6, outer.top + 8);
    mouse_event(kClickFlags, 0, 0, 0, 0);
    delivered();
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(InputTest, InputWithNoWindowUnderTheCursorIsRecordedAndGoesNowhere) {
    SetCursorPos(5, 5);
    mouse_event(kClickFlags, 0, 0, 0, 0);
    const auto input = emu::control::injectedInput();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].target, nullptr);
    EXPECT_TRUE(delivered().empty());
}

TEST_F(InputTest, HiddenWindowsAreNotUnderTheCursor) {
    ShowWindow(dialog, SW_HIDE);
    SetCursorPos(600, 400);
    EXPECT_EQ(WindowFromPoint(POINT{600, 400}), nullptr);
}

TEST_F(InputTest, ClickingAButtonNotifiesItsParent) {
    const HWND button =
        other->createWindow("Button", "OK", WS_CHILD | WS_VISIBLE, {10, 10, 60, 30}, dialog);
    other->run([&] { SetWindowLongPtrA(button, GWLP_ID, 42); });
    POINT point{20, 20};
    ClientToScreen(dialog, &point);
    SetCursorPos(point.x, point.y);
    EXPECT_EQ(WindowFromPoint(point), button);
    mouse_event(kClickFlags, 0, 0, 0, 0);

    const auto seen = delivered();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(LOWORD(seen[0].wParam), 42);
    EXPECT_EQ(seen[0].lParam, reinterpret_cast<LPARAM>(button));
}

TEST_F(InputTest, InjectedClicksGoToTheWindowThatWindowFromPointRetrieves) {
    struct Case {
        const char* name;
        RECT childRect;  // in the dialog's client coordinates
        DWORD childStyle;
        POINT point;  // likewise
        UINT firstMessage;
    };
    const std::vector<Case> cases{
        {"a child reaching over the caption",
         {300, -30, 450, 20},
         WS_CHILD | WS_VISIBLE,
         {371, -14},
         WM_NCLBUTTONDOWN},
        {"a disabled button",
         {10, 10, 60, 30},
         WS_CHILD | WS_VISIBLE | WS_DISABLED,
         {20, 20},
         WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND child =
            other->createWindow("Button", "child", c.childStyle, c.childRect, dialog);
        emu::control::recordMessages(child);
        POINT point = c.point;
        ClientToScreen(dialog, &point);
        SetCursorPos(point.x, point.y);
        const std::size_t inputBefore = emu::control::injectedInput().size();
        const std::size_t seenBefore = delivered().size();

        mouse_event(kClickFlags, 0, 0, 0, 0);

        const auto input = emu::control::injectedInput();
        ASSERT_EQ(input.size(), inputBefore + 1);
        EXPECT_EQ(input.back().target, dialog);
        const auto seen = delivered();
        ASSERT_EQ(seen.size(), seenBefore + 2);
        EXPECT_EQ(seen[seenBefore].message, c.firstMessage);
        EXPECT_TRUE(emu::control::recordedMessages(child).empty());
        other->run([&] { DestroyWindow(child); });
    }
}
#endif

// --- Which window is at a point -----------------------------------------------------------------

LRESULT CALLBACK plainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class WindowFromPointTest : public EmulatedDesktopTest {
  protected:
    // A captioned window of this thread at (100, 100)-(500, 400).
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        test_support::registerClass("HitTarget", plainProcedure);
        parent =
            test_support::createTopLevel("HitTarget", "parent", kCaptioned, {100, 100, 500, 400});
    }

    HWND child(HWND of, RECT rect, DWORD style = WS_CHILD | WS_VISIBLE) {
        return test_support::createChild(of, "HitTarget", "child", 0, rect, style);
    }

    static POINT onScreen(HWND window, POINT clientPoint) {
        ClientToScreen(window, &clientPoint);
        return clientPoint;
    }

    // Another window of this thread over the middle of the parent.
    static HWND aboveTheParent(DWORD style) {
        return test_support::createTopLevel("HitTarget", "above", style, {150, 150, 450, 350});
    }
    static POINT pointUnderBoth() { return POINT{300, 250}; }

    static constexpr DWORD kCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    HWND parent = nullptr;
};

TEST_F(WindowFromPointTest, AChildIsConfinedToItsParentsClientArea) {
    // Reaching over the parent's caption and left frame.
    const HWND outer = child(parent, {-20, -40, 180, 60});
    // Inside the outer child's client area, and reaching past its right and bottom edges.
    const HWND inner = child(outer, {150, 50, 250, 150});

    EXPECT_EQ(WindowFromPoint(onScreen(parent, {50, -14})), parent) << "the caption";
    EXPECT_EQ(WindowFromPoint(onScreen(parent, {-2, 20})), parent) << "the frame";
    EXPECT_EQ(WindowFromPoint(onScreen(parent, {50, 10})), outer);
    EXPECT_EQ(WindowFromPoint(onScreen(outer, {160, 60})), inner);
    EXPECT_EQ(WindowFromPoint(onScreen(outer, {220, 60})), parent) << "right of the outer child";
    EXPECT_EQ(WindowFromPoint(onScreen(outer, {160, 120})), parent) << "below the outer child";
}

TEST_F(WindowFromPointTest, HiddenAndDisabledChildrenAreNotRetrievedTheirParentIs) {
    struct Case {
        const char* name;
        DWORD style;
    };
    for (const Case& c :
         {Case{"hidden", WS_CHILD}, Case{"disabled", WS_CHILD | WS_VISIBLE | WS_DISABLED}}) {
        SCOPED_TRACE(c.name);
        const HWND button = child(parent, {10, 10, 110, 40}, c.style);
        EXPECT_EQ(WindowFromPoint(onScreen(parent, {20, 20})), parent);
        DestroyWindow(button);
    }
}

TEST_F(WindowFromPointTest, AHiddenTopLevelWindowIsNotRetrievedTheOneBeneathIs) {
    aboveTheParent(kCaptioned & ~WS_VISIBLE);
    EXPECT_EQ(WindowFromPoint(pointUnderBoth()), parent);
}

TEST_F(WindowFromPointTest, ADisabledTopLevelWindowIsNotRetrieved) {
    LORNETTE_SKIP_UNDER_WINE("retrieves a disabled top-level window");
    const HWND disabled = aboveTheParent(kCaptioned | WS_DISABLED);
    EXPECT_NE(WindowFromPoint(pointUnderBoth()), disabled);
}

TEST_F(EmulatedDesktopTest, TheCursorStaysOnTheVirtualScreen) {
    const LONG left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const LONG top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const LONG right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1;
    const LONG bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1;
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    for (const POINT& distant : {POINT{-50000, -50000}, POINT{50000, 50000}}) {
        SetCursorPos(distant.x, distant.y);
        POINT at{};
        GetCursorPos(&at);
        EXPECT_EQ(at.x, distant.x < 0 ? left : right);
        EXPECT_EQ(at.y, distant.y < 0 ? top : bottom);
    }
}

TEST_F(EmulatedDesktopTest, TheCursorStaysOnTheScreen) {
    struct Case {
        int x, y;
        LONG expectedX, expectedY;
    };
    const LONG right = GetSystemMetrics(SM_CXSCREEN) - 1;
    const LONG bottom = GetSystemMetrics(SM_CYSCREEN) - 1;
    for (const Case& c :
         {Case{100, 200, 100, 200}, Case{-5, -14, 0, 0}, Case{50000, 50000, right, bottom}}) {
        SetCursorPos(c.x, c.y);
        POINT at{};
        GetCursorPos(&at);
        EXPECT_EQ(at.x, c.expectedX);
        EXPECT_EQ(at.y, c.expectedY);
    }
}

}  // namespace
