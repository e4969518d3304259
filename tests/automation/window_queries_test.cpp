// Reading windows: the records of an enumeration, texts and class names, the window search.
#include <algorithm>
#include <string>
#include <vector>

#include "automation/window_queries.h"
#include "support/cp936.h"
#include "support/emulated_desktop.h"

namespace {

using lornette::WindowRecord;
using test_support::createChild;
using test_support::createTopLevel;
using test_support::registerClass;

class WindowQueriesTest : public test_support::EmulatedDesktopTest {};

const WindowRecord* recordOf(const std::vector<WindowRecord>& list, HWND window) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const WindowRecord& r) { return r.handle == window; });
    return found != list.end() ? &*found : nullptr;
}

TEST_F(WindowQueriesTest, EnumerationRecordsEveryTopLevelWindowHiddenAndForeignIncluded) {
    emu::control::ForeignProgram other("C:\\Tools\\other.exe");
    const HWND foreign =
        other.createWindow("#32770", "Other's dialog", WS_POPUP | WS_VISIBLE, {10, 10, 200, 100});
    const HWND hidden = createTopLevel("Static", "Hidden of mine");
    const HWND child = createChild(hidden, "Button", "child");

    std::vector<WindowRecord> list(1);  // what was there before stays
    const std::size_t count = lornette::enumerateWindows(list);

    EXPECT_EQ(count, list.size());
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(recordOf(list, child), nullptr);
    const WindowRecord* theirs = recordOf(list, foreign);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->processId, other.processId());
    EXPECT_EQ(theirs->threadId, other.threadId());
    EXPECT_EQ(theirs->title, "Other's dialog");
    EXPECT_EQ(theirs->className, "#32770");
    const WindowRecord* mine = recordOf(list, hidden);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->processId, GetCurrentProcessId());
    EXPECT_EQ(mine->threadId, GetCurrentThreadId());
    EXPECT_EQ(mine->title, "Hidden of mine");
    EXPECT_EQ(mine->className, "Static");
}

TEST_F(WindowQueriesTest, ClassNamesAreCutToFortyNineBytes) {
    for (const std::size_t length : {1u, 48u, 49u, 50u, 60u}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'C');
        registerClass(name.c_str(), DefWindowProcA);
        const HWND window = createTopLevel(name.c_str(), "");
        EXPECT_EQ(lornette::windowClassName(window), name.substr(0, 49));
    }
}

TEST_F(WindowQueriesTest, TitlesAreTheWholeTextAndEmptyWithoutOne) {
    const std::string longTitle(300, 'T');
    const std::string chinese = test_support::cp936("<< 隐藏细节");
    for (const std::string& title : {std::string(), std::string("x"), longTitle, chinese}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(lornette::windowTitle(createTopLevel("Static", title.c_str())), title);
    }
    emu::control::ForeignProgram other("C:\\Tools\\other.exe");
    EXPECT_EQ(lornette::windowTitle(other.createWindow("Static", "", WS_POPUP, {})), "");
    EXPECT_EQ(lornette::windowTitle(other.createWindow("Static", chinese, WS_POPUP, {})), chinese);
}

TEST_F(WindowQueriesTest, AWindowThatIsGoneReadsAsNothing) {
    const HWND window = createTopLevel("Static", "soon gone", WS_POPUP | WS_VISIBLE);
    DestroyWindow(window);
    EXPECT_EQ(lornette::windowProcessId(window), 0u);
    EXPECT_EQ(lornette::windowThreadId(window), 0u);
    EXPECT_EQ(lornette::windowTitle(window), "");
    EXPECT_EQ(lornette::windowClassName(window), "");
    EXPECT_EQ(lornette::windowVisible(window), 0);
}

TEST_F(WindowQueriesTest, VisibilityIsOneOrZero) {
    const HWND shown = createTopLevel("Static", "", WS_POPUP | WS_VISIBLE);
    const HWND hidden = createTopLevel("Static", "");
    EXPECT_EQ(lornette::windowVisible(shown), 1);
    EXPECT_EQ(lornette::windowVisible(hidden), 0);
}

TEST_F(WindowQueriesTest, TheSearchWithAParentLooksAtItsDirectChildrenOnly) {
    const HWND dialog = createTopLevel("#32770", "box");
    const HWND panel = createChild(dialog, "Static", "panel");
    const HWND nested = createChild(panel, "Button", "OK");
    const HWND first = createChild(dialog, "Button", "OK");
    const HWND second = createChild(dialog, "Button", "OK");

    EXPECT_EQ(lornette::findWindow(dialog, nullptr, "Button", "OK"), first);
    EXPECT_EQ(lornette::findWindow(dialog, first, "Button", "OK"), second);
    EXPECT_EQ(lornette::findWindow(dialog, second, "Button", "OK"), nullptr);
    EXPECT_EQ(lornette::findWindow(panel, nullptr, "Button", nullptr), nested);
    EXPECT_EQ(lornette::findWindow(nullptr, nullptr, "#32770", "box"), dialog);
    EXPECT_EQ(lornette::findWindow(nullptr, nullptr, "#32770", "other"), nullptr);
}

}  // namespace
