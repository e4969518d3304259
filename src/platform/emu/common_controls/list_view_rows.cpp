// A list view's rows, whoever keeps them: how many there are, their texts and states as the list
// gives them, the row at a point, and the rows going, with what the parent hears then.
#include "platform/emu/common_controls/list_view.h"

namespace emu::detail {
namespace {

// What the list tells its parent about a row: the parent's answer.
LRESULT notifyAboutRow(HWND window, UINT code, int row) {
    NMLISTVIEW notice{};
    notice.iItem = row;
    return notifyParent(window, code, notice);
}

}  // namespace

bool isOwnerData(HWND window) {
    return readList(window, [](const ListViewState& list) { return list.ownerData; });
}

std::size_t rowCount(const ListViewState& list) {
    return list.ownerData ? list.ownerDataCount : list.keptRows.size();
}

int rowAt(HWND window, LPARAM clientPoint) {
    const int y = static_cast<short>(HIWORD(clientPoint));
    if (y < kHeaderHeight) {
        return -1;
    }
    const int row = (y - kHeaderHeight) / kRowHeight;
    return readList(window, [&](const ListViewState& list) {
        return static_cast<std::size_t>(row) < rowCount(list) ? row : -1;
    });
}

LRESULT getItemCount(HWND window, WPARAM, LPARAM) {
    return readList(window,
                    [](const ListViewState& list) { return static_cast<LRESULT>(rowCount(list)); });
}

// An owner-data list has that many rows from now on; any other list only makes room for them.
LRESULT setItemCount(HWND window, WPARAM count, LPARAM) {
    if (!isOwnerData(window)) {
        return withList(window, [&](ListViewState& list) -> LRESULT {
            list.keptRows.reserve(count);
            return TRUE;
        });
    }
    return changingList(window, [&](ListViewState& list) -> LRESULT {
        list.ownerDataCount = count;
        return TRUE;
    });
}

LRESULT getItemText(HWND window, WPARAM row, LPARAM lParam) {
    auto* item = reinterpret_cast<LVITEMA*>(lParam);
    if (item == nullptr || item->pszText == nullptr || item->cchTextMax <= 0) {
        return 0;
    }
    item->pszText[0] = '\0';
    if (isOwnerData(window)) {
        return ownerDataText(window, row, *item);
    }
    return withList(window, [&](ListViewState& list) { return keptRowText(list, row, *item); });
}

// The rows a list keeps itself carry their texts alone: only an owner-data list's parent answers
// for states.
LRESULT getItemState(HWND window, WPARAM row, LPARAM mask) {
    return isOwnerData(window) ? ownerDataState(window, row, mask) : 0;
}

// Before every row goes, at once or with the list, the parent hears so once; unless it answers
// that it needs no more, it then hears of each row on its own.
LRESULT deleteAllItems(HWND window, WPARAM, LPARAM) {
    const bool rowByRow = notifyAboutRow(window, LVN_DELETEALLITEMS, -1) == FALSE;
    const auto rows = static_cast<int>(getItemCount(window, 0, 0));
    for (int row = 0; rowByRow && row < rows; ++row) {
        notifyAboutRow(window, LVN_DELETEITEM, row);
    }
    return changingList(window, [](ListViewState& list) -> LRESULT {
        list.keptRows.clear();
        list.ownerDataCount = 0;
        return TRUE;
    });
}

}  // namespace emu::detail
