// An owner-data list view (LVS_OWNERDATA) keeps only the number of its rows: it asks its parent
// (LVN_GETDISPINFOA) for a row's texts and for the states it was told to leave to it
// (LVM_SETCALLBACKMASK), and for what it shows whenever it paints.
#include <algorithm>
#include <cstring>

#include "platform/emu/common_controls/list_view.h"

namespace emu::detail {
namespace {

// `request` says which row, which column and what of it, and comes back with the parent's answer.
LVITEMA askParent(HWND window, const LVITEMA& request) {
    NMLVDISPINFOA notice{};
    notice.item = request;
    notifyParent(window, LVN_GETDISPINFOA, notice);
    return notice.item;
}

std::size_t ownerDataCount(HWND window) {
    return readList(window, [](const ListViewState& list) { return list.ownerDataCount; });
}

// The rows a list of that height shows, the last perhaps in part.
int visibleRows(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return std::max(0, (client.bottom - kHeaderHeight + kRowHeight - 1) / kRowHeight);
}

// The cell's text, and in the first column the states left to the parent, as painting asks.
void askForCell(HWND window, std::size_t row, std::size_t column, UINT states) {
    char room[260] = {};
    LVITEMA request{};
    request.mask = LVIF_TEXT | (column == 0 && states != 0 ? LVIF_STATE : 0u);
    request.iItem = static_cast<int>(row);
    request.iSubItem = static_cast<int>(column);
    request.stateMask = column == 0 ? states : 0;
    request.pszText = room;
    request.cchTextMax = sizeof(room);
    askParent(window, request);
}

}  // namespace

// The text is whatever the parent puts into the caller's room or points to.
LRESULT ownerDataText(HWND window, WPARAM row, LVITEMA& item) {
    if (row >= ownerDataCount(window) || item.iSubItem < 0) {
        return 0;
    }
    LVITEMA request{};
    request.mask = LVIF_TEXT;
    request.iItem = static_cast<int>(row);
    request.iSubItem = item.iSubItem;
    request.pszText = item.pszText;
    request.cchTextMax = item.cchTextMax;
    const LVITEMA answer = askParent(window, request);
    const auto room = static_cast<std::size_t>(item.cchTextMax);
    if (answer.pszText != nullptr && answer.pszText != item.pszText) {
        const std::size_t length = std::min(std::strlen(answer.pszText), room - 1);
        std::memcpy(item.pszText, answer.pszText, length);
        item.pszText[length] = '\0';
    }
    item.pszText[room - 1] = '\0';
    return static_cast<LRESULT>(std::strlen(item.pszText));
}

// The parent answers for the states of `mask` the list was told to leave to it; the list keeps
// no others.
LRESULT ownerDataState(HWND window, WPARAM row, LPARAM mask) {
    const UINT asked = readList(window, [&](const ListViewState& list) {
        return list.callbackMask & static_cast<UINT>(mask);
    });
    if (row >= ownerDataCount(window) || asked == 0) {
        return 0;
    }
    LVITEMA request{};
    request.mask = LVIF_STATE;
    request.iItem = static_cast<int>(row);
    request.stateMask = asked;
    return static_cast<LRESULT>(askParent(window, request).state & asked);
}

// The list paints what it shows from its parent's answers: each shown row's cells and the states
// it asks for.
void askForShownRows(HWND window) {
    const auto columns = readList(window, [](const ListViewState& list) {
        return std::max<std::size_t>(list.columns.size(), 1);
    });
    const UINT states =
        readList(window, [](const ListViewState& list) { return list.callbackMask; });
    const std::size_t shown =
        std::min(ownerDataCount(window), static_cast<std::size_t>(visibleRows(window)));
    for (std::size_t row = 0; row < shown; ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            askForCell(window, row, column, states);
        }
    }
}

LRESULT setCallbackMask(HWND window, WPARAM mask, LPARAM) {
    return withList(window, [&](ListViewState& list) -> LRESULT {
        list.callbackMask = static_cast<UINT>(mask);
        return TRUE;
    });
}

LRESULT getCallbackMask(HWND window, WPARAM, LPARAM) {
    return readList(
        window, [](const ListViewState& list) { return static_cast<LRESULT>(list.callbackMask); });
}

}  // namespace emu::detail
