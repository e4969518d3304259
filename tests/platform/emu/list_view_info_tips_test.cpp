// A list view with info tips (LVS_EX_INFOTIP): when the mouse rests on a row for the tooltip's
// wait (the double-click time, 500 ms by Windows' default), the list asks its parent with
// LVN_GETINFOTIP for subitem 0 of that row. The room holds the row's text when the row does not
// show it whole (dwFlags 0), and the flag LVGIT_UNFOLDED stands when it does; the parent's answer
// shows in a tooltip window ("tooltips_class32") until the mouse leaves the row, a button goes
// down or the tip's time (ten times the wait) is over.
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/emulated_desktop.h"

namespace {

using namespace std::chrono_literals;
using test_support::EmulatedDesktopTest;

struct Asked {
    int row;
    int subItem;
    DWORD flags;
    std::string offered;  // what the room held
    int room;
};

std::mutex tipsMutex;
std::vector<Asked> tipsAsked;
std::string tipAnswer;  // what the parent puts into the room; empty: leaves it
bool clearRoom = false;

std::vector<Asked> takeAsked() {
    const std::lock_guard<std::mutex> guard(tipsMutex);
    return std::exchange(tipsAsked, {});
}

LRESULT CALLBACK infoTipParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        auto& notice = *reinterpret_cast<NMHDR*>(lParam);
        if (notice.code == static_cast<UINT>(LVN_GETINFOTIPA)) {
            auto& tip = reinterpret_cast<NMLVGETINFOTIPA&>(notice);
            const std::lock_guard<std::mutex> guard(tipsMutex);
            tipsAsked.push_back(
                {tip.iItem, tip.iSubItem, tip.dwFlags, tip.pszText, tip.cchTextMax});
            if (clearRoom) {
                tip.pszText[0] = '\0';
            } else if (!tipAnswer.empty()) {
                std::strcpy(tip.pszText, tipAnswer.c_str());
            }
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class ListViewInfoTipsTest : public EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        takeAsked();
        tipAnswer = "tip text";
        clearRoom = false;
        emu::control::useManualClock();
        other.emplace("C:\\Tips\\tips.exe");
        other->run([] { test_support::registerClass("InfoTipParent", infoTipParent); });
        parent = other->createWindow("InfoTipParent", "tips", WS_POPUP | WS_VISIBLE,
                                     {100, 100, 500, 400});
        list = other->createControl(WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                                    {0, 0, 300, 200}, parent, 7);
        other->run([this] {
            SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                         LVS_EX_INFOTIP | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
            for (const int width : {20, 200}) {
                LVCOLUMNA column{};
                column.mask = LVCF_WIDTH;
                column.cx = width;
                SendMessageA(list, LVM_INSERTCOLUMNA, width == 20 ? 0 : 1,
                             reinterpret_cast<LPARAM>(&column));
            }
            for (const char* text : {"http://a/0", "http://a/1", ""}) {
                LVITEMA item{};
                item.mask = LVIF_TEXT;
                item.iItem = 99;
                item.pszText = const_cast<char*>(text);
                SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
            }
        });
        ASSERT_TRUE(emu::control::advanceClock(0ms));
    }
    void TearDown() override {
        other.reset();
        EmulatedDesktopTest::TearDown();
    }

    void restOn(int row, int column = 1) {
        emu::control::userHover(emu::control::rowPoint(list, row, column));
        ASSERT_TRUE(emu::control::advanceClock(0ms));
    }
    // The tooltip window while it shows.
    std::optional<std::string> shownTip() {
        const HWND tip = FindWindowA(TOOLTIPS_CLASSA, nullptr);
        if (tip == nullptr || !IsWindowVisible(tip)) {
            return std::nullopt;
        }
        char text[INFOTIPSIZE] = {};
        GetWindowTextA(tip, text, sizeof(text));
        return std::string(text);
    }

    std::optional<emu::control::ForeignProgram> other;
    HWND parent = nullptr;
    HWND list = nullptr;
};

TEST_F(ListViewInfoTipsTest, ARowTheMouseRestsOnAsksForItsTipOnceTheWaitIsOver) {
    restOn(1);
    ASSERT_TRUE(emu::control::advanceClock(499ms));
    EXPECT_TRUE(takeAsked().empty()) << "not before the tooltip's wait is over";
    EXPECT_FALSE(shownTip());
    ASSERT_TRUE(emu::control::advanceClock(1ms));
    const auto tips = takeAsked();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].row, 1);
    EXPECT_EQ(tips[0].subItem, 0) << "asked for the row, whatever column the mouse is on";
    EXPECT_EQ(tips[0].flags, 0u) << "a 20-pixel column beside a check box shows no text whole";
    EXPECT_EQ(tips[0].offered, "http://a/1");
    EXPECT_EQ(tips[0].room, INFOTIPSIZE);
    EXPECT_EQ(shownTip(), "tip text");
    const HWND tip = FindWindowA(TOOLTIPS_CLASSA, nullptr);
    EXPECT_EQ(GetWindow(tip, GW_OWNER), parent);
    EXPECT_NE(GetForegroundWindow(), tip) << "a tip takes no activation";
}

TEST_F(ListViewInfoTipsTest, ATextShownWholeIsOfferedAsUnfolded) {
    restOn(2);
    ASSERT_TRUE(emu::control::advanceClock(500ms));
    const auto tips = takeAsked();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].flags, static_cast<DWORD>(LVGIT_UNFOLDED));
}

TEST_F(ListViewInfoTipsTest, AnEmptyAnswerShowsNoTip) {
    clearRoom = true;
    restOn(0);
    ASSERT_TRUE(emu::control::advanceClock(500ms));
    EXPECT_EQ(takeAsked().size(), 1u);
    EXPECT_FALSE(shownTip());
}

TEST_F(ListViewInfoTipsTest, WithoutInfoTipsNothingIsAsked) {
    other->run([this] { SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_INFOTIP, 0); });
    restOn(0);
    ASSERT_TRUE(emu::control::advanceClock(1000ms));
    EXPECT_TRUE(takeAsked().empty());
    EXPECT_FALSE(shownTip());
}

TEST_F(ListViewInfoTipsTest, MovesWithinARowWaitOnAndAnotherRowAsksAfresh) {
    restOn(0);
    ASSERT_TRUE(emu::control::advanceClock(300ms));
    restOn(0, 0);
    ASSERT_TRUE(emu::control::advanceClock(200ms));
    ASSERT_EQ(takeAsked().size(), 1u) << "the wait runs from the move onto the row";
    EXPECT_TRUE(shownTip());
    restOn(1);
    EXPECT_FALSE(shownTip()) << "the tip goes with the mouse";
    ASSERT_TRUE(emu::control::advanceClock(500ms));
    const auto tips = takeAsked();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].row, 1);
    EXPECT_TRUE(shownTip());
}

TEST_F(ListViewInfoTipsTest, ATipGoesAtAPressAndWhenItsTimeIsOver) {
    restOn(0);
    ASSERT_TRUE(emu::control::advanceClock(500ms));
    ASSERT_TRUE(shownTip());
    ASSERT_TRUE(emu::control::advanceClock(4999ms));
    EXPECT_TRUE(shownTip());
    ASSERT_TRUE(emu::control::advanceClock(1ms));
    EXPECT_FALSE(shownTip()) << "five seconds, ten times the wait";

    restOn(1);
    ASSERT_TRUE(emu::control::advanceClock(500ms));
    ASSERT_TRUE(shownTip());
    emu::control::userClick(emu::control::rowPoint(list, 1, 1));
    ASSERT_TRUE(emu::control::advanceClock(0ms));
    EXPECT_FALSE(shownTip());
    takeAsked();
    ASSERT_TRUE(emu::control::advanceClock(1000ms));
    EXPECT_TRUE(takeAsked().empty()) << "no new tip until the mouse moves onto another row";
}

TEST_F(ListViewInfoTipsTest, TheMouseOffTheRowsShowsNothing) {
    POINT header{50, 5};
    ClientToScreen(list, &header);
    emu::control::userHover(header);
    ASSERT_TRUE(emu::control::advanceClock(1000ms));
    EXPECT_TRUE(takeAsked().empty());
}

}  // namespace
