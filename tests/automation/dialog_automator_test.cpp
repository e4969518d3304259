// The automation tick against other programs' dialogs: which ones it clicks, where and when,
// the Enter for the download manager's box, and what may happen inside its waits.
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "automation/dialog_automator.h"
#include "support/cp936.h"
#include "support/emulated_desktop.h"

namespace {

using emu::control::ForeignProgram;
using test_support::cp936;

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
constexpr DWORD kLeftClick = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP;

struct DetailsDialog {
    const char* className = "#32770";
    bool visible = true;
    const char* buttonTitle = "<< 隐藏细节";  // UTF-8 here, code page 936 on the desktop
    bool nested = false;
};

class DialogAutomatorTest : public test_support::EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        // Waits on this thread run to their end on the desktop's manual clock.
        emu::control::useManualClock();
        emu::control::advanceClockWhenCallerWaits();
        manager.emplace("C:\\Program Files\\IDM\\IDMan.exe");
        SetCursorPos(100, 200);
    }
    void TearDown() override {
        manager.reset();
        EmulatedDesktopTest::TearDown();
    }

    HWND detailsDialog(const DetailsDialog& shape, RECT rect = {400, 200, 900, 500}) {
        const DWORD style = kDialogStyle | (shape.visible ? WS_VISIBLE : 0);
        const HWND dialog = std::string(shape.className) == "#32770"
                                ? manager->createDialog("Download", style, rect)
                                : manager->createWindow(shape.className, "Download", style, rect);
        HWND parent = dialog;
        if (shape.nested) {
            parent = manager->createWindow("Static", "", WS_CHILD | WS_VISIBLE, {0, 0, 400, 200},
                                           dialog);
        }
        manager->createControl("Button", cp936(shape.buttonTitle), kButtonStyle, {10, 10, 110, 40},
                               parent, 1001);
        return dialog;
    }

    // The download manager's box: its first child a default push button, as its dialogs have.
    struct Box {
        HWND dialog = nullptr;
        HWND button = nullptr;
    };
    Box managerBox(bool withChildren = true) {
        Box box;
        box.dialog = manager->createDialog("Internet Download Manager", kDialogStyle | WS_VISIBLE,
                                           {600, 300, 900, 450});
        if (withChildren) {
            box.button =
                manager->createControl("Button", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                                       {100, 80, 175, 103}, box.dialog, IDOK);
            manager->createControl("Button", "Cancel", kButtonStyle, {180, 80, 255, 103},
                                   box.dialog, IDCANCEL);
            emu::control::recordMessages(box.button);
        }
        return box;
    }

    static POINT clickPointOf(HWND dialog) {
        POINT point{371, -14};
        ClientToScreen(dialog, &point);
        return point;
    }

    static std::vector<HWND> clickedWindows() {
        std::vector<HWND> windows;
        for (const auto& input : emu::control::injectedInput()) {
            windows.push_back(input.target);
        }
        return windows;
    }

    static DWORD foregroundTimeOf(HWND window) {
        const auto requests = emu::control::foregroundRequests();
        const auto times = emu::control::foregroundRequestTimes();
        const auto found = std::find(requests.begin(), requests.end(), window);
        EXPECT_NE(found, requests.end());
        return found == requests.end() ? 0
                                       : times[static_cast<std::size_t>(found - requests.begin())];
    }

    void expectCursorUntouched() {
        POINT cursor{};
        GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, 100);
        EXPECT_EQ(cursor.y, 200);
    }

    std::optional<ForeignProgram> manager;
};

TEST_F(DialogAutomatorTest, AVisibleDetailsDialogIsBroughtForwardAndClickedInItsCaptionStrip) {
    const HWND dialog = detailsDialog({});

    lornette::automationTick();

    EXPECT_EQ(emu::control::foregroundRequests(), std::vector<HWND>{dialog});
    const auto input = emu::control::injectedInput();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].flags, kLeftClick);
    EXPECT_EQ(input[0].at.x, clickPointOf(dialog).x);
    EXPECT_EQ(input[0].at.y, clickPointOf(dialog).y);
    EXPECT_EQ(input[0].target, dialog);
    EXPECT_GE(input[0].time - foregroundTimeOf(dialog), 100u);
    expectCursorUntouched();
}

TEST_F(DialogAutomatorTest, DialogsThatDoNotMatchExactlyAreLeftAlone) {
    const std::vector<std::pair<const char*, DetailsDialog>> cases{
        {"hidden", {.visible = false}},
        {"another button title", {.buttonTitle = "<< 显示细节"}},
        {"a title that only starts the same", {.buttonTitle = "<< 隐藏细节 "}},
        {"the button not a direct child", {.nested = true}},
        {"another class", {.className = "Dialog"}},
        {"a longer class", {.className = "#327700"}},
    };
    for (const auto& [name, shape] : cases) {
        SCOPED_TRACE(name);
        const HWND dialog = detailsDialog(shape);

        lornette::automationTick();

        EXPECT_TRUE(emu::control::injectedInput().empty());
        EXPECT_TRUE(emu::control::foregroundRequests().empty());
        expectCursorUntouched();
        manager->run([&] { DestroyWindow(dialog); });
    }
}

TEST_F(DialogAutomatorTest, TwoDetailsDialogsAreBothClickedInEnumerationOrderEachAfterItsPause) {
    const HWND lower = detailsDialog({}, {100, 100, 600, 400});
    const HWND upper = detailsDialog({}, {700, 500, 1200, 800});  // newer: first in the order

    lornette::automationTick();

    EXPECT_EQ(emu::control::foregroundRequests(), (std::vector<HWND>{upper, lower}));
    EXPECT_EQ(clickedWindows(), (std::vector<HWND>{upper, lower}));
    const auto input = emu::control::injectedInput();
    ASSERT_EQ(input.size(), 2u);
    EXPECT_GE(input[0].time - foregroundTimeOf(upper), 100u);
    EXPECT_GE(input[1].time - foregroundTimeOf(lower), 100u);
    expectCursorUntouched();
}

TEST_F(DialogAutomatorTest, TheManagersBoxGetsOneEnterInItsFirstChildAndCloses) {
    const Box box = managerBox();

    lornette::automationTick();

    EXPECT_EQ(emu::control::foregroundRequests(), std::vector<HWND>{box.button});
    const auto posted = emu::control::postedMessages(box.button);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(posted[0].wParam, 13u);
    EXPECT_EQ(posted[0].lParam, 0);
    EXPECT_GE(posted[0].time - foregroundTimeOf(box.button), 100u);
    EXPECT_TRUE(emu::control::injectedInput().empty());
    manager->settle();
    EXPECT_FALSE(IsWindow(box.dialog));
}

TEST_F(DialogAutomatorTest, OnlyTheFirstOfTwoManagerBoxesIsAnsweredPerTick) {
    const Box older = managerBox();
    const Box newer = managerBox();  // the search finds it first

    lornette::automationTick();
    manager->settle();

    EXPECT_FALSE(IsWindow(newer.dialog));
    EXPECT_TRUE(IsWindow(older.dialog));
    EXPECT_TRUE(emu::control::postedMessages(older.button).empty());

    lornette::automationTick();
    manager->settle();
    EXPECT_FALSE(IsWindow(older.dialog));
}

TEST_F(DialogAutomatorTest, AManagerBoxWithoutChildrenIsLeftAlone) {
    const Box box = managerBox(false);
    lornette::automationTick();
    EXPECT_TRUE(emu::control::foregroundRequests().empty());
    EXPECT_TRUE(IsWindow(box.dialog));
}

TEST_F(DialogAutomatorTest, ATickWithOneOfEachLastsAtLeastBothPauses) {
    detailsDialog({});
    managerBox();
    const DWORD start = GetTickCount();

    lornette::automationTick();

    EXPECT_GE(GetTickCount() - start, 200u);
    EXPECT_EQ(emu::control::injectedInput().size(), 1u);
}

TEST_F(DialogAutomatorTest, ATickWithNothingToDoInjectsNothing) {
    manager->createWindow("Static", "Internet Download Manager", WS_POPUP | WS_VISIBLE,
                          {0, 0, 100, 100});

    lornette::automationTick();

    EXPECT_TRUE(emu::control::injectedInput().empty());
    EXPECT_TRUE(emu::control::foregroundRequests().empty());
    expectCursorUntouched();
}

// --- What runs inside the tick's waits ------------------------------------------------------

constexpr UINT_PTR kDuringWaitTimer = 1;
std::vector<std::string> happenings;
std::function<void()> duringWait;

LRESULT CALLBACK bystanderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kDuringWaitTimer) {
        KillTimer(window, kDuringWaitTimer);
        happenings.push_back("handler starts");
        if (duringWait) {
            duringWait();
        }
        happenings.push_back("handler ends");
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class InsideTheWaitTest : public DialogAutomatorTest {
  protected:
    void SetUp() override {
        DialogAutomatorTest::SetUp();
        happenings.clear();
        duringWait = nullptr;
        test_support::registerClass("Bystander", bystanderProcedure);
        bystander = test_support::createTopLevel("Bystander", "");
        SetTimer(bystander, kDuringWaitTimer, 10, nullptr);
    }
    void TearDown() override {
        duringWait = nullptr;
        DialogAutomatorTest::TearDown();
    }

    HWND bystander = nullptr;
};

TEST_F(InsideTheWaitTest, HandlersAndANestedTickRunInsideTheWait) {
    const HWND dialog = detailsDialog({});
    duringWait = [] {
        happenings.push_back("clicks so far " +
                             std::to_string(emu::control::injectedInput().size()));
        lornette::automationTick();
    };

    lornette::automationTick();
    happenings.push_back("outer tick done");

    EXPECT_EQ(happenings, (std::vector<std::string>{"handler starts", "clicks so far 0",
                                                    "handler ends", "outer tick done"}));
    // The nested tick clicked first, the outer one after it.
    EXPECT_EQ(clickedWindows(), (std::vector<HWND>{dialog, dialog}));
    expectCursorUntouched();
}

// What happens to the dialog while the tick pauses before clicking it; each leaves the click
// point to something other than the dialog.
struct PauseCase {
    const char* name;
    enum class Change { Hidden, Destroyed, Covered } change;
    friend void PrintTo(const PauseCase& pauseCase, std::ostream* out) { *out << pauseCase.name; }
};

class ChangeDuringThePauseTest : public InsideTheWaitTest,
                                 public ::testing::WithParamInterface<PauseCase> {};

TEST_P(ChangeDuringThePauseTest, TheDialogGetsNoClickAndNothingElseDoes) {
    const HWND dialog = detailsDialog({});
    ForeignProgram other("C:\\Tools\\other.exe");
    HWND cover = nullptr;
    duringWait = [&] {
        switch (GetParam().change) {
            case PauseCase::Change::Hidden:
                manager->run([&] { ShowWindow(dialog, SW_HIDE); });
                break;
            case PauseCase::Change::Destroyed:
                manager->run([&] { DestroyWindow(dialog); });
                break;
            case PauseCase::Change::Covered: {
                const POINT at = clickPointOf(dialog);
                cover = other.createWindow("#32770", "cover", WS_POPUP | WS_VISIBLE,
                                           {at.x - 20, at.y - 20, at.x + 20, at.y + 20});
                emu::control::recordMessages(cover);
                break;
            }
        }
    };

    lornette::automationTick();

    EXPECT_EQ(happenings.size(), 2u) << "the change came during the pause";
    EXPECT_EQ(emu::control::foregroundRequests(), std::vector<HWND>{dialog});
    EXPECT_TRUE(emu::control::injectedInput().empty());
    expectCursorUntouched();
    EXPECT_EQ(IsWindow(dialog) != FALSE, GetParam().change != PauseCase::Change::Destroyed);
    if (cover != nullptr) {
        other.settle();
        EXPECT_TRUE(emu::control::recordedMessages(cover).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeDuringThePauseTest,
                         ::testing::Values(PauseCase{"Hidden", PauseCase::Change::Hidden},
                                           PauseCase{"Destroyed", PauseCase::Change::Destroyed},
                                           PauseCase{"Covered", PauseCase::Change::Covered}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The download manager's dialog goes away once it is clicked; here it hides.
WNDPROC dialogProcedure = nullptr;

LRESULT CALLBACK hidingWhenClicked(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCLBUTTONUP) {
        ShowWindow(window, SW_HIDE);
        return 0;
    }
    return CallWindowProcA(dialogProcedure, window, message, wParam, lParam);
}

TEST_F(InsideTheWaitTest, ADialogANestedTickClickedAwayIsLeftAloneByTheOuterTick) {
    // Another program's window beneath the dialog, where a click at the gone dialog's caption
    // point would land.
    ForeignProgram other("C:\\Tools\\other.exe");
    const HWND beneath =
        other.createWindow("#32770", "beneath", WS_POPUP | WS_VISIBLE, {300, 100, 1000, 600});
    emu::control::recordMessages(beneath);
    const HWND dialog = detailsDialog({});
    manager->run([&] {
        dialogProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hidingWhenClicked)));
    });
    duringWait = [&] {
        lornette::automationTick();
        manager->settle();  // the dialog's program takes the click
    };

    lornette::automationTick();

    EXPECT_EQ(emu::control::foregroundRequests(), (std::vector<HWND>{dialog, dialog}));
    EXPECT_EQ(clickedWindows(), std::vector<HWND>{dialog});
    EXPECT_FALSE(IsWindowVisible(dialog));
    other.settle();
    EXPECT_TRUE(emu::control::recordedMessages(beneath).empty());
    expectCursorUntouched();
}

}  // namespace
