// The main window: its layout, close requests, the tray icon's clicks and menu, and the end.
#include "program_fixture.h"

namespace {

using emu::control::TrayClick;
using test_support::cp936;
using test_support::ProgramTest;
using test_support::utf8;

TEST_F(ProgramTest, StartsHiddenCentredAndWithoutATaskbarButton) {
    startQuietly();
    const HWND main = mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_TRUE(emu::control::taskbarWindows().empty());
    RECT rect{};
    GetWindowRect(main, &rect);
    EXPECT_EQ(rect.left, 800);
    EXPECT_EQ(rect.top, 374);
    EXPECT_EQ(rect.right - rect.left, 320);
    EXPECT_EQ(rect.bottom - rect.top, 332);
}

TEST_F(ProgramTest, CentresOnOtherScreenSizesWithTheRemainderDropped) {
    emu::control::setScreenSize(1365, 767);
    startQuietly();
    RECT rect{};
    GetWindowRect(mainWindow(), &rect);
    EXPECT_EQ(rect.left, 522);
    EXPECT_EQ(rect.top, 217);
}

TEST_F(ProgramTest, HasItsFrameListButtonAndIcons) {
    startQuietly();
    const HWND main = mainWindow();
    char caption[32] = {};
    GetWindowTextA(main, caption, sizeof(caption));
    EXPECT_STREQ(caption, "Lornette");
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(main, GWL_STYLE));
    EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    for (DWORD present : {WS_SYSMENU, WS_MINIMIZEBOX, WS_CLIPCHILDREN}) {
        EXPECT_NE(style & present, 0u) << present;
    }
    for (DWORD absent : {WS_MAXIMIZEBOX, WS_THICKFRAME, WS_POPUP, WS_CHILD}) {
        EXPECT_EQ(style & absent, 0u) << absent;
    }
    EXPECT_EQ(GetWindow(main, GW_OWNER), nullptr);

    const HICON small = reinterpret_cast<HICON>(SendMessageA(main, WM_GETICON, ICON_SMALL, 0));
    EXPECT_NE(small, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(main, WM_GETICON, ICON_BIG, 0)), small);

    // The button lies over the list's lower-right corner and above it.
    const HWND button = GetWindow(main, GW_CHILD);
    const HWND list = GetWindow(button, GW_HWNDNEXT);
    EXPECT_EQ(list, resultList());
    char text[16] = {};
    GetWindowTextA(button, text, sizeof(text));
    EXPECT_EQ(utf8(text), "下载");
    const auto childBox = [&](HWND child) {
        RECT box{};
        GetWindowRect(child, &box);
        POINT origin{0, 0};
        ClientToScreen(main, &origin);
        return RECT{box.left - origin.x, box.top - origin.y, box.right - origin.x,
                    box.bottom - origin.y};
    };
    const RECT listBox = childBox(list);
    const RECT buttonBox = childBox(button);
    EXPECT_EQ(listBox.left, 8);
    EXPECT_EQ(listBox.top, 8);
    EXPECT_EQ(listBox.right, 304);
    EXPECT_EQ(listBox.bottom, 296);
    EXPECT_EQ(buttonBox.left, 248);
    EXPECT_EQ(buttonBox.top, 264);
    EXPECT_EQ(buttonBox.right, 296);
    EXPECT_EQ(buttonBox.bottom, 288);
    const auto defaultFont = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(emu::control::windowFont(list), defaultFont);
    EXPECT_EQ(emu::control::windowFont(button), defaultFont);
}

TEST_F(ProgramTest, TheResultListIsAReportWithCheckBoxesAndThreeColumns) {
    startQuietly();
    const HWND list = resultList();
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(list, GWL_STYLE));
    // Clipping its siblings keeps the list's painting off the button over its corner.
    for (DWORD present :
         {DWORD{LVS_REPORT}, DWORD{LVS_SINGLESEL}, DWORD{LVS_NOSORTHEADER}, DWORD{WS_BORDER},
          DWORD{WS_TABSTOP}, DWORD{WS_CLIPSIBLINGS}, DWORD{LVS_OWNERDATA}}) {
        EXPECT_NE(style & present, 0u) << present;
    }
    EXPECT_EQ(style & (LVS_SORTASCENDING | LVS_EDITLABELS), 0u);
    const auto info = emu::control::listView(list);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->extendedStyle,
              static_cast<DWORD>(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES |
                                 LVS_EX_INFOTIP | LVS_EX_SUBITEMIMAGES));
    ASSERT_EQ(info->columns.size(), 3u);
    const std::vector<std::tuple<std::string, int, int>> expected{
        {"S", 20, LVCFMT_LEFT}, {"文件名", 200, LVCFMT_LEFT}, {"大小", 75, LVCFMT_CENTER}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(utf8(info->columns[i].title), std::get<0>(expected[i]));
        EXPECT_EQ(info->columns[i].width, std::get<1>(expected[i]));
        EXPECT_EQ(info->columns[i].format, std::get<2>(expected[i]));
    }
    EXPECT_EQ(info->textColor, RGB(0, 0, 0));
    EXPECT_EQ(info->textBackground, RGB(255, 255, 255));
    EXPECT_EQ(info->background, RGB(255, 255, 255));
    EXPECT_TRUE(emu::control::listRows(list).empty());
}

TEST_F(ProgramTest, TheTimerTicksEverySecondWhileTheWindowIsHidden) {
    startQuietly();
    emu::control::useManualClock();
    settle();
    emu::control::recordMessages(mainWindow());
    ASSERT_TRUE(emu::control::advanceClock(std::chrono::milliseconds(3000)));
    int ticks = 0;
    for (const auto& seen : emu::control::recordedMessages(mainWindow())) {
        ticks += seen.message == WM_TIMER ? 1 : 0;
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(IsWindowVisible(mainWindow()));
}

// --- Close requests ----------------------------------------------------------------------------

enum class CloseRequest { CloseBox, SystemMenuClose, AltF4, Escape };

struct CloseCase {
    const char* name;
    CloseRequest request;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

class CloseRequestTest : public ProgramTest, public ::testing::WithParamInterface<CloseCase> {
  protected:
    void appendRow(const char* link) { appendListRows({{link, "", ""}}); }
};

TEST_P(CloseRequestTest, HidesTheWindowAndKeepsEverything) {
    startQuietly();
    clickTray(TrayClick::Left);
    ASSERT_TRUE(IsWindowVisible(mainWindow()));
    appendRow("http://a/1");
    appendRow("http://a/2");

    const HWND main = mainWindow();
    switch (GetParam().request) {
        case CloseRequest::CloseBox:
            emu::control::userClick(emu::control::closeBoxPoint(main));
            break;
        case CloseRequest::SystemMenuClose:
            emu::control::chooseSystemMenuClose(main);
            break;
        case CloseRequest::AltF4:
            emu::control::pressKey(VK_F4, true);
            break;
        case CloseRequest::Escape:
            emu::control::pressKey(VK_ESCAPE);
            break;
    }
    settle();
    EXPECT_TRUE(IsWindow(main));
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_TRUE(running());
    EXPECT_EQ(emu::control::trayIcons().size(), 1u);
    EXPECT_EQ(emu::control::listRows(resultList()).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseRequestTest,
                         ::testing::Values(CloseCase{"CloseBox", CloseRequest::CloseBox},
                                           CloseCase{"SystemMenuClose",
                                                     CloseRequest::SystemMenuClose},
                                           CloseCase{"AltF4", CloseRequest::AltF4},
                                           CloseCase{"Escape", CloseRequest::Escape}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- The end of the session ---------------------------------------------------------------------

// The program keeps nothing a log-off could lose: it lets the session end, and when it ends the
// program ends as "关闭" ends it. WM_ENDSESSION: "the session can end any time after all
// applications have returned from processing this message".
TEST_F(ProgramTest, ALogOffEndsTheProgramAsCloseDoesAndLeavesTheViewerChainWhole) {
    emu::control::ForeignProgram other("C:\\other\\viewer.exe");
    const HWND earlierViewer = other.createWindow("Static", "viewer", WS_POPUP, {0, 0, 10, 10});
    other.run([&] { SetClipboardViewer(earlierViewer); });
    startQuietly();
    clickTray(TrayClick::Left);
    const HWND main = mainWindow();
    ASSERT_EQ(emu::control::firstClipboardViewer(), main);

    EXPECT_TRUE(emu::control::logOff());
    ASSERT_TRUE(emu::control::waitForExit(process, kSettleTimeout));
    EXPECT_EQ(emu::control::exitCode(process), 0u) << "ended by itself, not with the session";
    EXPECT_TRUE(emu::control::trayIcons().empty());
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(emu::control::firstClipboardViewer(), earlierViewer);
}

LRESULT CALLBACK refusesToEnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == WM_QUERYENDSESSION ? FALSE : DefWindowProcA(window, message, wParam, lParam);
}

// Another program may refuse the log-off: the program then goes on as it was, its window shown
// and its rows kept. Its own answer lets the session end without hiding the window.
TEST_F(ProgramTest, ALogOffThatAnotherProgramRefusesLeavesTheProgramAsItWas) {
    startQuietly();
    clickTray(TrayClick::Left);
    appendListRows({{"http://a/1", "", ""}});
    const HWND main = mainWindow();
    EXPECT_EQ(SendMessageA(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    EXPECT_TRUE(IsWindowVisible(main));

    emu::control::ForeignProgram refusing("C:\\other\\refusing.exe");
    const HWND refuser = refusing.createWindow("Static", "unsaved", WS_POPUP, {0, 0, 10, 10});
    refusing.run([&] {
        SetWindowLongPtrA(refuser, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(refusesToEnd));
    });
    EXPECT_FALSE(emu::control::logOff());
    settle();
    EXPECT_TRUE(running());
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(emu::control::trayIcons().size(), 1u);
    EXPECT_EQ(emu::control::listRows(resultList()).size(), 1u);
    EXPECT_EQ(emu::control::firstClipboardViewer(), main);
}

// --- The tray icon ------------------------------------------------------------------------------

TEST_F(ProgramTest, TheIconShowsTheWindowsSmallIconWithoutTip) {
    startQuietly();
    const auto icon = onlyTrayIcon();
    EXPECT_EQ(icon.window, mainWindow());
    EXPECT_EQ(icon.id, 1u);
    EXPECT_EQ(icon.flags, 0x17u);
    EXPECT_EQ(icon.callbackMessage, 0x2DA5u);
    EXPECT_EQ(icon.icon,
              reinterpret_cast<HICON>(SendMessageA(mainWindow(), WM_GETICON, ICON_SMALL, 0)));
    EXPECT_EQ(icon.tip, "");
}

TEST_F(ProgramTest, LeftClicksToggleTheWindowAndADoubleClickTogglesTwice) {
    startQuietly();
    const HWND main = mainWindow();
    clickTray(TrayClick::Left);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_EQ(GetForegroundWindow(), main);
    EXPECT_EQ(emu::control::taskbarWindows(), std::vector<HWND>{main});
    clickTray(TrayClick::Left);
    EXPECT_FALSE(IsWindowVisible(main));
    clickTray(TrayClick::Double);
    EXPECT_FALSE(IsWindowVisible(main));
    const auto events = emu::control::takeEvents();
    const auto shown = std::count_if(events.begin(), events.end(), [&](const auto& e) {
        return e.window == main && e.kind == emu::control::DesktopEvent::Kind::WindowShown;
    });
    EXPECT_EQ(shown, 2) << "once for the first click and once within the double click";
}

TEST_F(ProgramTest, AMinimisedWindowCountsAsShown) {
    startQuietly();
    const HWND main = mainWindow();
    clickTray(TrayClick::Left);
    ShowWindow(main, SW_MINIMIZE);
    settle();
    clickTray(TrayClick::Left);
    EXPECT_FALSE(IsWindowVisible(main));
    clickTray(TrayClick::Left);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_TRUE(IsIconic(main));
}

TEST_F(ProgramTest, ARightClickPopsTheTrayMenuUpBesideTheCursor) {
    startQuietly();
    clickTray(TrayClick::Right);
    POINT cursor{};
    GetCursorPos(&cursor);
    const auto menu = emu::control::openMenu();
    ASSERT_TRUE(menu.has_value());
    EXPECT_EQ(menu->at.x, cursor.x + 3);
    EXPECT_EQ(menu->at.y, cursor.y + 3);
    EXPECT_EQ(menu->owner, mainWindow());
    EXPECT_EQ(menu->flags, static_cast<UINT>(TPM_RIGHTBUTTON));
    ASSERT_EQ(menu->items.size(), 2u);
    EXPECT_EQ(utf8(menu->items[0]), "显示");
    EXPECT_EQ(utf8(menu->items[1]), "关闭");
    EXPECT_FALSE(IsWindowVisible(mainWindow())) << "the window is not brought forward for the menu";

    emu::control::dismissMenu();
    settle();
    EXPECT_FALSE(emu::control::openMenu().has_value());
    EXPECT_FALSE(IsWindowVisible(mainWindow()));
}

TEST_F(ProgramTest, ShowInTheTrayMenuTogglesTheWindow) {
    startQuietly();
    for (bool expectedVisible : {true, false}) {
        clickTray(TrayClick::Right);
        ASSERT_TRUE(emu::control::chooseMenuItem(cp936("显示")));
        settle();
        EXPECT_EQ(IsWindowVisible(mainWindow()) != FALSE, expectedVisible);
    }
}

TEST_F(ProgramTest, CloseInTheTrayMenuEndsTheProgramWithCodeZeroAndNoIconLeft) {
    startQuietly();
    clickTray(TrayClick::Left);
    const HWND main = mainWindow();
    clickTray(TrayClick::Right);
    ASSERT_TRUE(emu::control::chooseMenuItem(cp936("关闭")));
    ASSERT_TRUE(emu::control::waitForExit(process, kSettleTimeout));
    EXPECT_EQ(emu::control::exitCode(process), 0u);
    EXPECT_TRUE(emu::control::trayIcons().empty());
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(ProgramTest, TheIconComesBackAfterTheShellRestarts) {
    startQuietly();
    const auto before = onlyTrayIcon();
    emu::control::restartShell();
    settle();
    const auto after = onlyTrayIcon();
    EXPECT_EQ(after.window, before.window);
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.callbackMessage, before.callbackMessage);
    EXPECT_EQ(after.icon, before.icon);
    clickTray(TrayClick::Left);
    EXPECT_TRUE(IsWindowVisible(mainWindow())) << "the icon still works";
}

TEST_F(ProgramTest, WithoutTheShellTheProgramRunsWithoutAnIcon) {
    emu::control::setShellRunning(false);
    startQuietly();
    EXPECT_TRUE(emu::control::trayIcons().empty());
    EXPECT_TRUE(running());
    EXPECT_FALSE(IsWindowVisible(mainWindow()));
}

// Each run keeps its own state: a second run in the same host is a second instance, which finds
// the first one's event and ends, and takes nothing of the first one's with it.
TEST_F(ProgramTest, ASecondRunEndsAtOnceAndTheRunningProgramKeepsItsWindowAndIcon) {
    startQuietly();
    const HWND main = mainWindow();
    const auto icon = onlyTrayIcon();
    const auto setup = lornette::emulatedProgramSetup();
    const DWORD second = emu::control::launchProcess(setup.imagePath, setup.entry);
    ASSERT_NE(second, 0u);
    ASSERT_TRUE(emu::control::waitForExit(second, kSettleTimeout));
    EXPECT_EQ(emu::control::exitCode(second), 0u);
    settle();
    EXPECT_TRUE(running());
    EXPECT_TRUE(emu::control::openMessageBoxes().empty());
    EXPECT_EQ(mainWindow(), main);
    EXPECT_EQ(onlyTrayIcon().window, icon.window);
    clickTray(TrayClick::Left);
    EXPECT_TRUE(IsWindowVisible(main)) << "the icon still works";
}

}  // namespace
