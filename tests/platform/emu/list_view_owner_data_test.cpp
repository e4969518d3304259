// An owner-data list view keeps only the number of its rows: it asks its parent for a row's text
// and for the states it was told to leave to it, and a click on a check box only tells the parent.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/emulated_desktop.h"

namespace {

using test_support::EmulatedDesktopTest;

struct Request {
    int row;
    int column;
    UINT mask;
    UINT stateMask;
    bool operator==(const Request&) const = default;
};

std::vector<Request> requests;
std::vector<NMITEMACTIVATE> clicks;
std::vector<WORD> keys;
// Whether the parent points the list at its own text instead of copying it into the list's room.
bool answerWithOwnText = false;
int tickedRow = 1;
std::string ownText;

void answer(LVITEMA& item) {
    requests.push_back({item.iItem, item.iSubItem, item.mask, item.stateMask});
    if ((item.mask & LVIF_TEXT) != 0) {
        ownText = "r" + std::to_string(item.iItem) + "c" + std::to_string(item.iSubItem);
        if (answerWithOwnText) {
            item.pszText = ownText.data();
        } else if (item.cchTextMax > 0) {
            const std::size_t length =
                std::min(ownText.size(), static_cast<std::size_t>(item.cchTextMax) - 1);
            std::memcpy(item.pszText, ownText.data(), length);
            item.pszText[length] = '\0';
        }
    }
    if ((item.mask & LVIF_STATE) != 0) {
        item.state = INDEXTOSTATEIMAGEMASK(item.iItem == tickedRow ? 2 : 1);
    }
}

LRESULT CALLBACK ownerDataParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        auto& notice = *reinterpret_cast<NMHDR*>(lParam);
        if (notice.code == LVN_GETDISPINFOA) {
            answer(reinterpret_cast<NMLVDISPINFOA&>(notice).item);
        } else if (notice.code == NM_CLICK || notice.code == NM_DBLCLK) {
            clicks.push_back(reinterpret_cast<const NMITEMACTIVATE&>(notice));
        } else if (notice.code == LVN_KEYDOWN) {
            keys.push_back(reinterpret_cast<const NMLVKEYDOWN&>(notice).wVKey);
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class ListViewOwnerDataTest : public EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        requests.clear();
        clicks.clear();
        keys.clear();
        answerWithOwnText = false;
        test_support::registerClass("ListOwnerDataTest", ownerDataParent);
        parent = test_support::createTopLevel("ListOwnerDataTest", "owner data");
        list = test_support::createChild(parent, WC_LISTVIEWA, "", 1, {0, 0, 200, 100},
                                         WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA);
        ASSERT_NE(list, nullptr);
        test_support::insertListColumns(list, 2, 50);
        SendMessageA(list, LVM_SETITEMCOUNT, 3, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    }
    void TearDown() override {
        DestroyWindow(parent);
        EmulatedDesktopTest::TearDown();
    }

    std::string text(int row, int column, int room = 64) {
        std::string buffer(static_cast<std::size_t>(room), 'x');
        LVITEMA cell{};
        cell.iSubItem = column;
        cell.pszText = buffer.data();
        cell.cchTextMax = room;
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&cell));
        return buffer.c_str();
    }
    // The requests for a text, leaving aside those the list makes to paint itself.
    std::vector<Request> textRequests() const {
        std::vector<Request> asked;
        for (const Request& request : requests) {
            if (request.mask == LVIF_TEXT) {
                asked.push_back(request);
            }
        }
        return asked;
    }
    UINT stateImage(int row) {
        return static_cast<UINT>(
            SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
    }

    HWND parent = nullptr;
    HWND list = nullptr;
};

TEST_F(ListViewOwnerDataTest, HasAsManyRowsAsItIsTold) {
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
    SendMessageA(list, LVM_SETITEMCOUNT, 100000, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 100000);
    SendMessageA(list, LVM_SETITEMCOUNT, 0, 0);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViewOwnerDataTest, ARowsTextIsWhatTheParentCopiesOrPointsTo) {
    for (bool own : {false, true}) {
        answerWithOwnText = own;
        requests.clear();
        EXPECT_EQ(text(2, 1), "r2c1") << own;
        const auto asked = textRequests();
        ASSERT_EQ(asked.size(), 1u) << own;
        EXPECT_EQ(asked[0].row, 2);
        EXPECT_EQ(asked[0].column, 1);
        EXPECT_EQ(text(0, 0, 3), "r0") << "cut to the room, " << own;
    }
}

TEST_F(ListViewOwnerDataTest, TheCheckBoxesLeftToTheParentAreAskedOfIt) {
    SendMessageA(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
    EXPECT_EQ(SendMessageA(list, LVM_GETCALLBACKMASK, 0, 0), LVIS_STATEIMAGEMASK);
    tickedRow = 1;
    EXPECT_EQ(stateImage(0), INDEXTOSTATEIMAGEMASK(1));
    EXPECT_EQ(stateImage(1), INDEXTOSTATEIMAGEMASK(2));
    tickedRow = 0;
    EXPECT_EQ(stateImage(0), INDEXTOSTATEIMAGEMASK(2)) << "asked again, not kept";
    EXPECT_EQ(stateImage(1), INDEXTOSTATEIMAGEMASK(1));
}

#ifndef _WIN32  // where the emulated list draws its rows and check boxes
TEST_F(ListViewOwnerDataTest, AClickOnACheckBoxOnlyTellsTheParentWhereItLanded) {
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES);
    SendMessageA(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
    tickedRow = 1;
    POINT box = emu::control::checkBoxPoint(list, 2);
    ScreenToClient(list, &box);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.x, box.y));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(box.x, box.y));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].iItem, 2);
    EXPECT_EQ(clicks[0].ptAction.x, box.x);
    EXPECT_EQ(clicks[0].ptAction.y, box.y);
    EXPECT_EQ(stateImage(2), INDEXTOSTATEIMAGEMASK(1)) << "the parent's answer stands";

    struct Case {
        POINT at;
        int row;
        UINT flags;
    };
    const Case cases[] = {{box, 2, LVHT_ONITEMSTATEICON},
                          {{box.x + 40, box.y}, 2, LVHT_ONITEMLABEL},
                          {{box.x, box.y + 17 * 3}, -1, LVHT_NOWHERE}};
    const auto hitTest = [&](const Case& c, UINT flags) {
        LVHITTESTINFO hit{};
        hit.pt = c.at;
        EXPECT_EQ(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), c.row);
        EXPECT_EQ(hit.iItem, c.row);
        EXPECT_EQ(hit.flags, flags) << c.at.x << "," << c.at.y;
    };
    for (const Case& c : cases) {
        hitTest(c, c.flags);
    }
    // Selecting whole rows, a point beside the box is on the whole item, the state icon's bit
    // among the others.
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    hitTest(cases[1], LVHT_ONITEM);
    hitTest(cases[0], LVHT_ONITEMSTATEICON);
}

// NM_DBLCLK: "Sent by a list-view control when the user double-clicks an item with the left mouse
// button", with an NMITEMACTIVATE whose ptAction gives the point. The double click's second press
// is no click, and its release makes none.
TEST_F(ListViewOwnerDataTest, ADoubleClickIsAClickThenADoubleClickWithTheRowAndThePoint) {
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES);
    SendMessageA(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
    POINT box = emu::control::checkBoxPoint(list, 1);
    ScreenToClient(list, &box);
    const LPARAM at = MAKELPARAM(box.x, box.y);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
    SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].hdr.code, static_cast<UINT>(NM_CLICK));
    EXPECT_EQ(clicks[1].hdr.code, static_cast<UINT>(NM_DBLCLK));
    EXPECT_EQ(clicks[1].hdr.hwndFrom, list);
    EXPECT_EQ(clicks[1].iItem, 1);
    EXPECT_EQ(clicks[1].ptAction.x, box.x);
    EXPECT_EQ(clicks[1].ptAction.y, box.y);
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);
}

TEST_F(ListViewOwnerDataTest, APressFocusesItsRowAndTheParentHearsOfKeys) {
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES);
    SendMessageA(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
    const auto focused = [&](int after) {
        return SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(after), LVNI_FOCUSED);
    };
    EXPECT_EQ(focused(-1), -1) << "no row has the focus before a press";
    POINT label = emu::control::checkBoxPoint(list, 2);
    ScreenToClient(list, &label);
    label.x += 40;
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(label.x, label.y));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(label.x, label.y));
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(focused(-1), 2);
    EXPECT_EQ(focused(2), -1) << "none after the focused row";
    tickedRow = 1;
    SendMessageA(list, WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(keys, std::vector<WORD>{VK_SPACE});
    EXPECT_EQ(stateImage(2), INDEXTOSTATEIMAGEMASK(1)) << "the parent's answer stands";
}
#endif

}  // namespace
