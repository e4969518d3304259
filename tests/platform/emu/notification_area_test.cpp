// The shell behind the notification area: stopping it takes every icon away and refuses new ones;
// starting it again tells every top-level window with "TaskbarCreated".
#include <vector>

#include "support/emulated_desktop.h"

namespace {

using test_support::createTopLevel;
using test_support::EmulatedDesktopTest;
using test_support::registerClass;

LRESULT CALLBACK plain(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class NotificationAreaTest : public EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        registerClass("Plain", plain);
        window = createTopLevel("Plain", "w");
        ASSERT_NE(window, nullptr);
        taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    }

    BOOL notify(DWORD message) {
        NOTIFYICONDATAA data{};
        data.cbSize = sizeof(data);
        data.hWnd = window;
        data.uID = 1;
        data.uFlags = NIF_MESSAGE;
        data.uCallbackMessage = WM_APP;
        return Shell_NotifyIconA(message, &data);
    }

    // How many "TaskbarCreated" messages wait in the window's queue; takes them out.
    int taskbarCreatedWaiting() {
        int count = 0;
        MSG message{};
        while (PeekMessageA(&message, window, taskbarCreated, taskbarCreated, PM_REMOVE)) {
            ++count;
        }
        return count;
    }

    std::vector<emu::control::DesktopEvent::Kind> iconEvents() {
        std::vector<emu::control::DesktopEvent::Kind> kinds;
        for (const auto& event : emu::control::takeEvents()) {
            using Kind = emu::control::DesktopEvent::Kind;
            if (event.kind == Kind::IconAdded || event.kind == Kind::IconRemoved) {
                kinds.push_back(event.kind);
            }
        }
        return kinds;
    }

    HWND window = nullptr;
    UINT taskbarCreated = 0;
};

using Kind = emu::control::DesktopEvent::Kind;

TEST_F(NotificationAreaTest, AStoppedShellTakesEveryIconAndRefusesCalls) {
    ASSERT_TRUE(notify(NIM_ADD));
    emu::control::setShellRunning(false);
    EXPECT_FALSE(emu::control::shellRunning());
    EXPECT_TRUE(emu::control::trayIcons().empty());
    EXPECT_EQ(iconEvents(), (std::vector<Kind>{Kind::IconAdded, Kind::IconRemoved}));
    EXPECT_FALSE(notify(NIM_DELETE)) << "the icon went with the shell";
    EXPECT_FALSE(notify(NIM_ADD));
    EXPECT_TRUE(emu::control::trayIcons().empty());
    EXPECT_EQ(taskbarCreatedWaiting(), 0);
}

TEST_F(NotificationAreaTest, AStartingShellAnnouncesItselfOnceAndAcceptsIconsAgain) {
    emu::control::setShellRunning(false);
    emu::control::setShellRunning(true);
    emu::control::setShellRunning(true);
    EXPECT_TRUE(emu::control::shellRunning());
    EXPECT_EQ(taskbarCreatedWaiting(), 1);
    EXPECT_TRUE(notify(NIM_ADD));
    EXPECT_EQ(emu::control::trayIcons().size(), 1u);
}

TEST_F(NotificationAreaTest, ARestartedShellForgetsTheIconsAndAnnouncesItself) {
    ASSERT_TRUE(notify(NIM_ADD));
    emu::control::restartShell();
    EXPECT_TRUE(emu::control::shellRunning());
    EXPECT_TRUE(emu::control::trayIcons().empty());
    EXPECT_EQ(taskbarCreatedWaiting(), 1);
    EXPECT_TRUE(notify(NIM_ADD)) << "the program adds its icon again";
}

}  // namespace
