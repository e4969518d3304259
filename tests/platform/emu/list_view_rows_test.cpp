// The rows of a list view that keeps them itself: each gives back the texts it was given, column
// by column; and as rows go, the parent hears so once for all and once for each unless it
// declines those; what the emulated desktop keeps of a list goes with its window.
#include <string>
#include <vector>

#include "support/emulated_desktop.h"

namespace {

using test_support::EmulatedDesktopTest;

bool noNoticePerDeletedRow = false;
std::vector<UINT> deletionNotices;

LRESULT CALLBACK parentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (code == LVN_DELETEALLITEMS || code == LVN_DELETEITEM) {
            deletionNotices.push_back(code);
        }
        return code == LVN_DELETEALLITEMS && noNoticePerDeletedRow ? TRUE : FALSE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class ListViewRowsTest : public EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        deletionNotices.clear();
        noNoticePerDeletedRow = false;
        test_support::registerClass("ListRowsTest", parentProcedure);
        parent = test_support::createTopLevel("ListRowsTest", "rows");
        list = createList();
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override {
        DestroyWindow(parent);
        EmulatedDesktopTest::TearDown();
    }

    HWND createList() {
        const HWND made = test_support::createChild(parent, WC_LISTVIEWA, "", 1, {0, 0, 200, 100},
                                                    WS_CHILD | WS_VISIBLE | LVS_REPORT);
        test_support::insertListColumns(made, 2, 50);
        return made;
    }
    int insertRow(int at, const char* text) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = at;
        item.pszText = const_cast<char*>(text);
        return static_cast<int>(
            SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    }
    BOOL setText(int row, int column, const char* text) {
        LVITEMA cell{};
        cell.iSubItem = column;
        cell.pszText = const_cast<char*>(text);
        return static_cast<BOOL>(SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row),
                                              reinterpret_cast<LPARAM>(&cell)));
    }
    std::string text(int row, int column) {
        char room[64] = {};
        LVITEMA cell{};
        cell.iSubItem = column;
        cell.pszText = room;
        cell.cchTextMax = sizeof(room);
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&cell));
        return room;
    }

    HWND parent = nullptr;
    HWND list = nullptr;
};

TEST_F(ListViewRowsTest, EachRowGivesBackTheTextsItWasGiven) {
    ASSERT_EQ(insertRow(0, "a"), 0);
    ASSERT_EQ(insertRow(1, "b"), 1);
    EXPECT_TRUE(setText(0, 1, "second column"));
    EXPECT_TRUE(setText(1, 0, "first column"));
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);
    struct Case {
        int row;
        int column;
        const char* expected;
    };
    const Case cases[] = {{0, 0, "a"}, {0, 1, "second column"}, {1, 0, "first column"}, {1, 1, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(text(c.row, c.column), c.expected) << c.row << "," << c.column;
    }
}

// A destroyed list lets its rows go as one that is told to delete them all does.
TEST_F(ListViewRowsTest, RowsThatGoAreAnnouncedAtOnceAndOneByOneUnlessTheParentDeclines) {
    struct Case {
        bool declines;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {false, {LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM}},
        {true, {LVN_DELETEALLITEMS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declines ? "the parent declines" : "the parent listens");
        insertRow(0, "a");
        insertRow(1, "b");
        deletionNotices.clear();
        noNoticePerDeletedRow = c.declines;
        EXPECT_TRUE(SendMessageA(list, LVM_DELETEALLITEMS, 0, 0));
        EXPECT_EQ(deletionNotices, c.expected);
        EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);

        insertRow(0, "a");
        insertRow(1, "b");
        deletionNotices.clear();
        EXPECT_TRUE(DestroyWindow(list));
        EXPECT_EQ(deletionNotices, c.expected) << "destroyed";
        list = createList();
    }
}

#ifndef _WIN32  // what the emulated desktop keeps of a list beside its window
TEST_F(ListViewRowsTest, WhatTheDesktopKeepsOfAListGoesWithItsWindow) {
    insertRow(0, "a");
    ASSERT_TRUE(emu::control::listView(list));
    DestroyWindow(list);
    EXPECT_FALSE(emu::control::listView(list)) << "destroyed";

    // A program's windows vanish without messages when it ends.
    HWND vanished = nullptr;
    {
        emu::control::ForeignProgram other("C:\\Lists\\lists.exe");
        const HWND top = other.createWindow("Static", "lists", WS_POPUP, {0, 0, 200, 100});
        vanished =
            other.createControl(WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, {0, 0, 200, 100}, top, 1);
        other.run([&] { SendMessageA(vanished, LVM_GETITEMCOUNT, 0, 0); });
        ASSERT_TRUE(emu::control::listView(vanished));
    }
    EXPECT_FALSE(IsWindow(vanished));
    EXPECT_FALSE(emu::control::listView(vanished)) << "vanished with its program";
}
#endif

}  // namespace
