// Dialogs of other programs: the dialog manager turns Enter and Esc into commands before any
// control sees them, and the dialog ends on OK and Cancel.
#include <optional>
#include <string>
#include <vector>

#include "support/emulated_desktop.h"

namespace {

constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
constexpr DWORD kDefaultButton = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON;
constexpr int kOtherId = 7;
constexpr int kDefaultId = 9;

struct KeyCase {
    const char* name;
    bool withDefaultButton;
    WPARAM key;
    int expectedCommand;
    bool dialogEnds;
};

class DialogManagerTest : public test_support::EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        other.emplace("C:\\Tools\\other.exe");
    }
    void TearDown() override {
        other.reset();
        EmulatedDesktopTest::TearDown();
    }

    // The commands the dialog's procedure received.
    static std::vector<WPARAM> commandsOf(HWND dialog) {
        std::vector<WPARAM> commands;
        for (const auto& message : emu::control::recordedMessages(dialog)) {
            if (message.message == WM_COMMAND) {
                commands.push_back(LOWORD(message.wParam));
            }
        }
        return commands;
    }

    std::optional<emu::control::ForeignProgram> other;
};

TEST_F(DialogManagerTest, EnterAndEscPostedToAControlBecomeTheDialogsCommands) {
    const std::vector<KeyCase> cases{
        {"Enter with a default push button", true, VK_RETURN, kDefaultId, false},
        {"Enter without one", false, VK_RETURN, IDOK, true},
        {"Esc", true, VK_ESCAPE, IDCANCEL, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND dialog =
            other->createDialog("Question", WS_POPUP | WS_CAPTION | WS_VISIBLE, {0, 0, 300, 200});
        // The key goes to a plain push button that is not the default one.
        const HWND target =
            other->createControl("Button", "Other", kButton, {10, 10, 80, 30}, dialog, kOtherId);
        if (c.withDefaultButton) {
            other->createControl("Button", "Go", kDefaultButton, {90, 10, 160, 30}, dialog,
                                 kDefaultId);
        }
        emu::control::recordMessages(dialog);
        emu::control::recordMessages(target);

        PostMessageA(target, WM_KEYDOWN, c.key, 0);
        other->settle();

        EXPECT_EQ(commandsOf(dialog), std::vector<WPARAM>{static_cast<WPARAM>(c.expectedCommand)});
        for (const auto& message : emu::control::recordedMessages(target)) {
            EXPECT_NE(message.message, static_cast<UINT>(WM_KEYDOWN));
        }
        EXPECT_EQ(IsWindow(dialog) == FALSE, c.dialogEnds);
        if (IsWindow(dialog)) {
            other->run([&] { DestroyWindow(dialog); });
        }
    }
}

TEST_F(DialogManagerTest, APushButtonOutsideADialogDoesNotPressItselfOnEnter) {
    const HWND window =
        other->createWindow("Static", "frame", WS_POPUP | WS_VISIBLE, {0, 0, 300, 200});
    const HWND button =
        other->createControl("Button", "Go", kDefaultButton, {10, 10, 80, 30}, window, kDefaultId);
    emu::control::recordMessages(window);
    emu::control::recordMessages(button);

    PostMessageA(button, WM_KEYDOWN, VK_RETURN, 0);
    other->settle();

    EXPECT_TRUE(commandsOf(window).empty());
    const auto seen = emu::control::recordedMessages(button);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().message, static_cast<UINT>(WM_KEYDOWN));
}

TEST_F(DialogManagerTest, TheDialogClassNamesItsDefaultPushButton) {
    const HWND dialog = other->createDialog("Question", WS_POPUP, {0, 0, 300, 200});
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), 0);
    other->createControl("Button", "Go", kDefaultButton, {90, 10, 160, 30}, dialog, kDefaultId);
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(kDefaultId, DC_HASDEFID));
}

}  // namespace
