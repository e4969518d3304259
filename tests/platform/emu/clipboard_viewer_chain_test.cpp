// The clipboard viewer chain: viewers join at its front, each is told of the contents when it
// joins and of every change after, passing the news down the chain; a viewer leaves through the
// chain's first window.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/emulated_desktop.h"

namespace {

using test_support::createTopLevel;
using test_support::registerClass;

std::vector<std::string> viewerTrail;
std::map<HWND, std::string> names;
std::map<HWND, HWND> nextViewer;

LRESULT CALLBACK viewer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWCLIPBOARD) {
        viewerTrail.push_back(names[window] + ":draw");
        if (nextViewer[window] != nullptr) {
            SendMessageA(nextViewer[window], message, wParam, lParam);
        }
        return 0;
    }
    if (message == WM_CHANGECBCHAIN) {
        viewerTrail.push_back(names[window] + ":chain");
        const auto removed = reinterpret_cast<HWND>(wParam);
        if (removed == nextViewer[window]) {
            nextViewer[window] = reinterpret_cast<HWND>(lParam);
        } else if (nextViewer[window] != nullptr) {
            SendMessageA(nextViewer[window], message, wParam, lParam);
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class ClipboardViewerChainTest : public test_support::EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        viewerTrail.clear();
        names.clear();
        nextViewer.clear();
        registerClass("Viewer", viewer);
        first = join("first");
        second = join("second");
    }

    void TearDown() override {
        for (HWND window : {second, first}) {
            if (window != nullptr && GetClipboardViewer() == window) {
                ChangeClipboardChain(window, nextViewer[window]);
            }
        }
        EmulatedDesktopTest::TearDown();
    }

    static HWND join(const char* name) {
        const HWND window = createTopLevel("Viewer", name);
        names[window] = name;
        nextViewer[window] = SetClipboardViewer(window);
        return window;
    }

    static void copy(const char* text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
        std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
        CloseClipboard();
    }

    HWND first = nullptr;
    HWND second = nullptr;
};

TEST_F(ClipboardViewerChainTest, AViewerJoinsAtTheFrontAndIsToldOfTheContentsAtOnce) {
    EXPECT_EQ(GetClipboardViewer(), second);
    EXPECT_EQ(nextViewer[second], first);
    EXPECT_EQ(viewerTrail, (std::vector<std::string>{"first:draw", "second:draw"}));
}

TEST_F(ClipboardViewerChainTest, AChangeReachesTheFirstViewerWhichPassesItOn) {
    viewerTrail.clear();
    copy("x");
    EXPECT_EQ(viewerTrail, (std::vector<std::string>{"second:draw", "first:draw"}));
}

TEST_F(ClipboardViewerChainTest, ALeavingViewerIsAnnouncedToTheChainsFirstWindow) {
    viewerTrail.clear();
    ChangeClipboardChain(first, nextViewer[first]);
    EXPECT_EQ(viewerTrail, (std::vector<std::string>{"second:chain"}));
    EXPECT_EQ(nextViewer[second], nextViewer[first]);

    viewerTrail.clear();
    copy("y");
    EXPECT_EQ(viewerTrail, (std::vector<std::string>{"second:draw"}));
}

}  // namespace
