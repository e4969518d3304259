// Synthetic input: where a click lands, that the cursor comes back, and the posted key messages.
#include <optional>
#include <tuple>
#include <vector>

#include "automation/synthetic_input.h"
#include "support/emulated_desktop.h"

namespace {

using lornette::KeyMessage;

constexpr DWORD kLeftClickFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP;

class SyntheticInputTest : public test_support::EmulatedDesktopTest {
  protected:
    // A frameless window of another program whose client area starts at (500, 300).
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        other.emplace("C:\\Tools\\other.exe");
    }
    void TearDown() override {
        other.reset();
        EmulatedDesktopTest::TearDown();
    }

    HWND windowAt500x300() {
        return other->createWindow("Static", "target", WS_POPUP | WS_VISIBLE, {500, 300, 900, 600});
    }

    std::optional<emu::control::ForeignProgram> other;
};

TEST_F(SyntheticInputTest, AClickLandsAtTheClientPointOnTheScreenAndTheCursorComesBack) {
    const HWND window = windowAt500x300();
    SetCursorPos(123, 456);

    lornette::clickAt(window, 371, -14);

    const auto input = emu::control::injectedInput();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].flags, kLeftClickFlags);
    EXPECT_EQ(input[0].at.x, 871);
    EXPECT_EQ(input[0].at.y, 286);
    const POINT cursor = lornette::cursorPoint();
    EXPECT_EQ(cursor.x, 123);
    EXPECT_EQ(cursor.y, 456);
}

TEST_F(SyntheticInputTest, ThePressGoesToTheWindowUnderThePoint) {
    const HWND window = windowAt500x300();
    lornette::clickAt(window, 10, 20);
    const auto input = emu::control::injectedInput();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].target, window);
}

TEST_F(SyntheticInputTest, MovingTheCursorCountsFromTheClientOriginOrTheScreen) {
    const HWND window = windowAt500x300();
    lornette::moveCursor(window, 371, -14);
    EXPECT_EQ(lornette::cursorPoint().x, 871);
    EXPECT_EQ(lornette::cursorPoint().y, 286);
    lornette::moveCursor(nullptr, 7, 8);
    EXPECT_EQ(lornette::cursorPoint().x, 7);
    EXPECT_EQ(lornette::cursorPoint().y, 8);
}

TEST_F(SyntheticInputTest, AWindowThatIsGoneGetsNoClickAndLeavesTheCursorAlone) {
    const HWND window = windowAt500x300();
    other->run([&] { DestroyWindow(window); });
    SetCursorPos(40, 50);

    EXPECT_FALSE(lornette::clickWouldLandOn(window, 371, -14));
    lornette::clickAt(window, 371, -14);
    lornette::moveCursor(window, 1, 1);

    EXPECT_TRUE(emu::control::injectedInput().empty());
    EXPECT_EQ(lornette::cursorPoint().x, 40);
    EXPECT_EQ(lornette::cursorPoint().y, 50);
}

TEST_F(SyntheticInputTest, TheCheckSaysWhetherTheClickWouldReachTheWindowAndMovesNothing) {
    // Frameless windows, so client and screen points differ only by the window's corner. The
    // screen is 1920 by 1080; a point off it is clamped onto its edge before anything is hit.
    struct Case {
        const char* name;
        RECT window;
        std::optional<RECT> cover;  // a window above it
        bool hidden;
        POINT point;  // in the window's client area
        bool lands;
    };
    const std::vector<Case> cases{
        {"on the window", {500, 300, 900, 600}, std::nullopt, false, {10, 20}, true},
        {"hidden", {500, 300, 900, 600}, std::nullopt, true, {10, 20}, false},
        {"covered", {500, 300, 900, 600}, RECT{490, 290, 530, 330}, false, {10, 20}, false},
        {"covered elsewhere",
         {500, 300, 900, 600},
         RECT{600, 400, 700, 500},
         false,
         {10, 20},
         true},
        {"off the screen, clamped back onto it",
         {1800, 100, 2100, 400},
         std::nullopt,
         false,
         {150, 50},
         true},
        {"off the screen, clamped onto another",
         {-400, 100, -100, 400},
         RECT{0, 100, 300, 400},
         false,
         {200, 50},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD visible = c.hidden ? 0 : WS_VISIBLE;
        const HWND window = other->createWindow("#32770", "target", WS_POPUP | visible, c.window);
        const HWND cover =
            c.cover ? other->createWindow("#32770", "cover", WS_POPUP | WS_VISIBLE, *c.cover)
                    : nullptr;
        SetCursorPos(40, 50);
        const std::size_t inputBefore = emu::control::injectedInput().size();

        EXPECT_EQ(lornette::clickWouldLandOn(window, c.point.x, c.point.y), c.lands);
        EXPECT_EQ(lornette::cursorPoint().x, 40);
        EXPECT_EQ(lornette::cursorPoint().y, 50);
        ASSERT_EQ(emu::control::injectedInput().size(), inputBefore);

        // The click itself goes where the check said.
        lornette::clickAt(window, c.point.x, c.point.y);
        const auto input = emu::control::injectedInput();
        ASSERT_EQ(input.size(), inputBefore + 1);
        EXPECT_EQ(input.back().target == window, c.lands);
        other->run([&] {
            DestroyWindow(window);
            DestroyWindow(cover);
        });
    }
}

TEST_F(SyntheticInputTest, EachKeyKindPostsExactlyOneMessageWithLParamZero) {
    const std::vector<std::tuple<KeyMessage, bool, UINT>> cases{
        {KeyMessage::Down, false, WM_KEYDOWN},   {KeyMessage::Up, false, WM_KEYUP},
        {KeyMessage::Character, false, WM_CHAR}, {KeyMessage::Down, true, WM_SYSKEYDOWN},
        {KeyMessage::Up, true, WM_SYSKEYUP},
    };
    for (const auto& [kind, systemKey, expected] : cases) {
        SCOPED_TRACE(expected);
        const HWND window = windowAt500x300();
        emu::control::recordMessages(window);

        lornette::postKey(window, 13, kind, systemKey);

        const auto posted = emu::control::postedMessages(window);
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].message, expected);
        EXPECT_EQ(posted[0].wParam, 13u);
        EXPECT_EQ(posted[0].lParam, 0);
    }
}

TEST_F(SyntheticInputTest, BringingForwardMakesTheWindowTheForegroundWindow) {
    const HWND back = windowAt500x300();
    const HWND front = windowAt500x300();
    // The other program holds the foreground and lets any process take it, as the platform's
    // foreground rule asks before another process may bring a window forward.
    other->run([front] {
        SetForegroundWindow(front);
        AllowSetForegroundWindow(ASFW_ANY);
    });

    EXPECT_TRUE(lornette::bringToForeground(back));
    EXPECT_EQ(GetForegroundWindow(), back);
    EXPECT_EQ(GetWindow(front, GW_HWNDPREV), back);
}

TEST_F(SyntheticInputTest, BringingForwardFailsWhileAnotherProcessHoldsTheForeground) {
    const HWND back = windowAt500x300();
    const HWND front = windowAt500x300();
    other->run([front] { SetForegroundWindow(front); });

    EXPECT_FALSE(lornette::bringToForeground(back));
    EXPECT_EQ(GetForegroundWindow(), front);
}

}  // namespace
