// What the user does to a list view with the mouse and the keys, and what its parent hears of it:
// a press takes the focus to the list and to its row; clicks and double clicks (NM_CLICK,
// NM_DBLCLK, NM_RCLICK) and keys (LVN_KEYDOWN) are told to the parent. A click on a check box
// changes nothing in the list itself: an owner-data list leaves its boxes to its parent, and the
// rows a list keeps itself carry no boxes here.
#include <utility>

#include "platform/emu/common_controls/list_view.h"

namespace emu::detail {
namespace {

bool hasExtendedStyle(HWND window, DWORD style) {
    return readList(window,
                    [&](const ListViewState& list) { return (list.extendedStyle & style) != 0; });
}

bool onCheckBox(HWND window, LPARAM clientPoint) {
    const int x = static_cast<short>(LOWORD(clientPoint));
    return hasExtendedStyle(window, LVS_EX_CHECKBOXES) && x >= kCheckBoxLeft && x < kCheckBoxRight;
}

}  // namespace

// The flags may be "one or more" of the values: a list that selects whole rows reports a point
// beside the check box as on the whole item (LVHT_ONITEM, which holds LVHT_ONITEMSTATEICON).
LRESULT hitTestList(HWND window, WPARAM, LPARAM lParam) {
    auto* test = reinterpret_cast<LVHITTESTINFO*>(lParam);
    if (test == nullptr) {
        return -1;
    }
    const LPARAM point = MAKELPARAM(test->pt.x, test->pt.y);
    const int row = test->pt.x >= 0 ? rowAt(window, point) : -1;
    test->iItem = row;
    test->iSubItem = 0;
    test->flags = row < 0                                          ? LVHT_NOWHERE
                  : onCheckBox(window, point)                      ? LVHT_ONITEMSTATEICON
                  : hasExtendedStyle(window, LVS_EX_FULLROWSELECT) ? LVHT_ONITEM
                                                                   : LVHT_ONITEMLABEL;
    return row;
}

// Only the focused row is looked for: the first after `start` that has the focus.
LRESULT nextItem(HWND window, WPARAM start, LPARAM flags) {
    return readList(window, [&](const ListViewState& list) -> LRESULT {
        const bool afterStart = static_cast<int>(start) < list.focusedRow;
        const bool exists = static_cast<std::size_t>(list.focusedRow) < rowCount(list);
        return (flags & LVNI_FOCUSED) != 0 && list.focusedRow >= 0 && afterStart && exists
                   ? list.focusedRow
                   : -1;
    });
}

// The parent hears of every key pressed in the list.
LRESULT onKeyDown(HWND window, WPARAM virtualKey, LPARAM) {
    NMLVKEYDOWN notice{};
    notice.wVKey = static_cast<WORD>(virtualKey);
    notifyParent(window, LVN_KEYDOWN, notice);
    return 0;
}

// The second press of a double click is a press too; its release is no click, the parent hears
// of the double click instead.
void pressAt(HWND window, LPARAM clientPoint, bool doubleClick) {
    SetFocus(window);
    const int row = rowAt(window, clientPoint);
    changingList(window, [&](ListViewState& list) -> LRESULT {
        if (row >= 0) {
            list.focusedRow = row;
        }
        list.clickPending = !doubleClick;
        return 0;
    });
}

bool takePendingClick(HWND window) {
    return withList(window, [](ListViewState& list) -> LRESULT {
               return std::exchange(list.clickPending, false) ? 1 : 0;
           }) != 0;
}

// Each with the row and the point, in the list's client coordinates.
void notifyClick(HWND window, UINT code, LPARAM clientPoint) {
    NMITEMACTIVATE notice{};
    notice.iItem = rowAt(window, clientPoint);
    notice.ptAction = {static_cast<short>(LOWORD(clientPoint)),
                       static_cast<short>(HIWORD(clientPoint))};
    notifyParent(window, code, notice);
}

}  // namespace emu::detail
