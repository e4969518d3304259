// The single-instance guard: a second start brings the running instance's window forward when it
// is shown and ends at once, before it reads the registry, shows a box or adds an icon.
#include <optional>
#include <string>
#include <vector>

#include "app/process_lookup.h"
#include "app/single_instance.h"
#include "program_fixture.h"

namespace {

using emu::control::ForeignProgram;
using test_support::ProgramTest;

constexpr const char* kEventName = "741654987w4651321321a";
constexpr const char* kProgramFolder = "C:\\Program Files\\Lornette\\";

enum class FirstWindow { Hidden, Minimised, Behind, Shown };

class SingleInstanceTest : public ProgramTest {
  protected:
    void TearDown() override {
        coverer.reset();
        first.reset();
        ProgramTest::TearDown();
    }

    // A running first instance: a process of that executable name that holds the event and has
    // one top-level window in the given state.
    HWND startFirstInstance(FirstWindow state, const std::string& exeName = "lornette.exe") {
        first.emplace(kProgramFolder + exeName);
        first->run([] { CreateEventA(nullptr, FALSE, FALSE, kEventName); });
        const DWORD visible = state == FirstWindow::Hidden ? 0 : WS_VISIBLE;
        const HWND window = first->createWindow("Static", "Lornette", WS_OVERLAPPEDWINDOW | visible,
                                                {100, 100, 500, 400});
        if (state == FirstWindow::Minimised) {
            first->run([&] { ShowWindow(window, SW_MINIMIZE); });
        }
        if (state == FirstWindow::Behind) {
            coverer.emplace("C:\\Tools\\editor.exe");
            const HWND cover = coverer->createWindow(
                "Static", "Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 600, 500});
            SetForegroundWindow(cover);
        }
        return window;
    }

    // Starts the program as a second instance and waits for it to end.
    void startSecondInstance() {
        startProgram();
        ASSERT_TRUE(emu::control::waitForExit(process, kSettleTimeout));
    }

    static bool atTheTop(HWND window) { return GetWindow(window, GW_HWNDPREV) == nullptr; }

    void expectNothingOfTheStartUp() {
        EXPECT_EQ(emu::control::exitCode(process), std::optional<UINT>(0));
        EXPECT_TRUE(emu::control::openMessageBoxes().empty());
        EXPECT_TRUE(emu::control::openedRegistryKeys().empty());
        EXPECT_TRUE(emu::control::trayIcons().empty());
        for (const auto& event : emu::control::takeEvents()) {
            EXPECT_NE(event.kind, emu::control::DesktopEvent::Kind::MessageBoxShown);
            EXPECT_NE(event.kind, emu::control::DesktopEvent::Kind::IconAdded);
        }
    }

    std::optional<ForeignProgram> first;
    std::optional<ForeignProgram> coverer;
};

TEST_F(SingleInstanceTest, ASecondStartWhileTheFirstIsHiddenEndsAfterTheSearchActivatingNothing) {
    const HWND window = startFirstInstance(FirstWindow::Hidden);
    const HWND foreground = GetForegroundWindow();
    const DWORD start = GetTickCount();

    startSecondInstance();

    EXPECT_GE(GetTickCount() - start, 100u);
    expectNothingOfTheStartUp();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetForegroundWindow(), foreground);
}

TEST_F(SingleInstanceTest, ASecondStartBringsAShownFirstWindowToTheTop) {
    for (const FirstWindow state :
         {FirstWindow::Minimised, FirstWindow::Behind, FirstWindow::Shown}) {
        SCOPED_TRACE(static_cast<int>(state));
        const HWND window = startFirstInstance(state);

        startSecondInstance();

        expectNothingOfTheStartUp();
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_FALSE(IsIconic(window));
        EXPECT_TRUE(atTheTop(window));
        EXPECT_EQ(GetForegroundWindow(), window);
        TearDown();
        SetUp();
    }
}

TEST_F(SingleInstanceTest, TheRunningInstanceIsKnownByItsFileNameUpToAsciiCase) {
    struct Case {
        const char* firstExeName;
        bool activated;
    };
    for (const Case& c : {Case{"LORNETTE.EXE", true}, Case{"Lornette.exe", true},
                          Case{"lornette2.exe", false}, Case{"lornette.exe.bak", false}}) {
        SCOPED_TRACE(c.firstExeName);
        const HWND window = startFirstInstance(FirstWindow::Minimised, c.firstExeName);

        startSecondInstance();

        // The event alone decides that the second start ends.
        expectNothingOfTheStartUp();
        EXPECT_EQ(IsIconic(window) == FALSE, c.activated);
        TearDown();
        SetUp();
    }
}

TEST_F(SingleInstanceTest, ThisProcessListedFirstStillLeadsToTheRunningInstance) {
    emu::control::setProcessSnapshotOrder(emu::control::ProcessOrder::NewestFirst);
    const HWND window = startFirstInstance(FirstWindow::Minimised);

    startSecondInstance();

    expectNothingOfTheStartUp();
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(atTheTop(window));
}

TEST_F(SingleInstanceTest, AStartAfterTheFirstInstanceHasEndedRunsNormally) {
    startFirstInstance(FirstWindow::Hidden);
    first.reset();

    startQuietly();

    EXPECT_TRUE(running());
    EXPECT_EQ(emu::control::trayIcons().size(), 1u);
    ASSERT_TRUE(emu::control::takeEvents().size() > 0);
}

TEST_F(SingleInstanceTest, TheFirstStartHoldsTheEventForItsWholeLife) {
    startQuietly();
    const HANDLE seen = OpenEventA(EVENT_ALL_ACCESS, FALSE, kEventName);
    EXPECT_NE(seen, nullptr);
    CloseHandle(seen);

    emu::control::terminateProcess(process, 1);

    EXPECT_EQ(OpenEventA(EVENT_ALL_ACCESS, FALSE, kEventName), nullptr);
}

// --- The process list and the window search -------------------------------------------------

class ProcessLookupTest : public test_support::EmulatedDesktopTest {};

TEST_F(ProcessLookupTest, TheFirstMatchInTheListIsFoundUnlessItIsTheOneToPassOver) {
    ForeignProgram older("C:\\A\\Tool.exe");
    ForeignProgram newer("D:\\B\\TOOL.EXE");

    EXPECT_EQ(lornette::findProcessByExeName("tool.exe", 0), older.processId());
    EXPECT_EQ(lornette::findProcessByExeName("tool.exe", older.processId()), newer.processId());
    EXPECT_EQ(lornette::findProcessByExeName("tool", 0), 0u);
    emu::control::setProcessSnapshotOrder(emu::control::ProcessOrder::NewestFirst);
    EXPECT_EQ(lornette::findProcessByExeName("Tool.exe", 0), newer.processId());
}

TEST_F(ProcessLookupTest, TheWindowSearchTakesTheFirstVisibleWindowOfTheProcessOrNoneInTime) {
    ForeignProgram other("C:\\A\\Tool.exe");
    other.createWindow("Static", "hidden", WS_POPUP, {});
    const HWND shown = other.createWindow("Static", "shown", WS_POPUP | WS_VISIBLE, {});
    test_support::createTopLevel("Static", "mine", WS_POPUP | WS_VISIBLE);

    EXPECT_EQ(lornette::findProcessWindow(other.processId(), 100), shown);

    other.run([&] { ShowWindow(shown, SW_HIDE); });
    const DWORD start = GetTickCount();
    EXPECT_EQ(lornette::findProcessWindow(other.processId(), 100), nullptr);
    EXPECT_GE(GetTickCount() - start, 100u);
}

}  // namespace
