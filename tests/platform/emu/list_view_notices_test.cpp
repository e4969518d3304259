// What a list view tells its parent about its rows: a notice for each inserted row, notices before
// and after a change to a row's own text, the first of which can forbid the change, and notices
// as rows go, one for all and one for each unless the parent declines those.
#include <string>
#include <vector>

#include "support/emulated_desktop.h"

namespace {

using test_support::EmulatedDesktopTest;

struct Notice {
    UINT code;
    int row;
    bool operator==(const Notice&) const = default;
};

std::vector<Notice> notices;
bool forbidChanges = false;

bool noNoticePerDeletedRow = false;
std::vector<UINT> deletionNotices;

LRESULT CALLBACK parentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const auto& notice = *reinterpret_cast<const NMLISTVIEW*>(lParam);
        const UINT code = notice.hdr.code;
        if (code == LVN_INSERTITEM || code == LVN_ITEMCHANGING || code == LVN_ITEMCHANGED) {
            notices.push_back({code, notice.iItem});
        }
        if (code == LVN_DELETEALLITEMS || code == LVN_DELETEITEM) {
            deletionNotices.push_back(code);
        }
        if (code == LVN_DELETEALLITEMS) {
            return noNoticePerDeletedRow ? TRUE : FALSE;
        }
        return forbidChanges && code == LVN_ITEMCHANGING ? TRUE : FALSE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class ListViewNoticesTest : public EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        notices.clear();
        deletionNotices.clear();
        forbidChanges = false;
        noNoticePerDeletedRow = false;
        test_support::registerClass("ListNoticesTest", parentProcedure);
        parent = test_support::createTopLevel("ListNoticesTest", "notices");
        list = test_support::createChild(parent, WC_LISTVIEWA, "", 1, {0, 0, 200, 100},
                                         WS_CHILD | WS_VISIBLE | LVS_REPORT);
        ASSERT_NE(list, nullptr);
        test_support::insertListColumns(list, 2, 50);
    }
    void TearDown() override {
        DestroyWindow(parent);
        EmulatedDesktopTest::TearDown();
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

TEST_F(ListViewNoticesTest, EachInsertedRowIsAnnouncedOnceWithItsText) {
    ASSERT_EQ(insertRow(0, "a"), 0);
    ASSERT_EQ(insertRow(1, "b"), 1);
    EXPECT_EQ(notices, (std::vector<Notice>{{LVN_INSERTITEM, 0}, {LVN_INSERTITEM, 1}}));
    EXPECT_EQ(text(1, 0), "b");
}

TEST_F(ListViewNoticesTest, ARowsOwnTextChangesWithNoticesBeforeAndAfterItsOtherCellsWithout) {
    insertRow(0, "a");
    notices.clear();
    EXPECT_TRUE(setText(0, 1, "second column"));
    EXPECT_EQ(notices, std::vector<Notice>{}) << "another column's text";
    EXPECT_TRUE(setText(0, 0, "first column"));
    EXPECT_EQ(notices, (std::vector<Notice>{{LVN_ITEMCHANGING, 0}, {LVN_ITEMCHANGED, 0}}));
    EXPECT_EQ(text(0, 0), "first column");
}

TEST_F(ListViewNoticesTest, AParentThatForbidsTheChangeKeepsTheOldText) {
    insertRow(0, "old");
    notices.clear();
    forbidChanges = true;
    setText(0, 0, "new");
    EXPECT_EQ(notices, (std::vector<Notice>{{LVN_ITEMCHANGING, 0}}));
    EXPECT_EQ(text(0, 0), "old");
}

// A destroyed list lets its rows go as one that is told to delete them all does.
TEST_F(ListViewNoticesTest, RowsThatGoAreAnnouncedAtOnceAndOneByOneUnlessTheParentDeclines) {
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
        list = test_support::createChild(parent, WC_LISTVIEWA, "", 1, {0, 0, 200, 100},
                                         WS_CHILD | WS_VISIBLE | LVS_REPORT);
    }
}

}  // namespace
