// The rows a list view without LVS_OWNERDATA keeps itself: each row's texts, one per column, put
// in with LVM_INSERTITEMA and LVM_SETITEMTEXTA and read with LVM_GETITEMTEXTA. The program's list
// is an owner-data list; the list filled row by row that its benchmark measures it against
// (bench/result_list_bench.cpp) keeps its rows, and so do the lists some tests fill.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/emu/common_controls/list_view.h"

namespace emu::detail {
namespace {

std::string textOf(LPCSTR text) {
    return text != nullptr ? text : "";
}

// A row has a text for each column, and one while the list has none.
std::size_t cellsPerRow(const ListViewState& list) {
    return std::max<std::size_t>(list.columns.size(), 1);
}

bool isKeptRow(const ListViewState& list, WPARAM row) {
    return !list.ownerData && row < list.keptRows.size();
}

LRESULT insertRow(ListViewState& list, const LVITEMA* item) {
    if (list.ownerData || item == nullptr || item->iItem < 0 || item->iSubItem != 0) {
        return -1;
    }
    std::vector<std::string> texts(cellsPerRow(list));
    if ((item->mask & LVIF_TEXT) != 0) {
        texts[0] = textOf(item->pszText);
    }
    const std::size_t at =
        std::min<std::size_t>(static_cast<std::size_t>(item->iItem), list.keptRows.size());
    list.keptRows.insert(list.keptRows.begin() + static_cast<std::ptrdiff_t>(at), std::move(texts));
    return static_cast<LRESULT>(at);
}

LRESULT setText(ListViewState& list, WPARAM row, const LVITEMA* item) {
    if (item == nullptr || !isKeptRow(list, row) || item->iSubItem < 0 ||
        static_cast<std::size_t>(item->iSubItem) >= cellsPerRow(list)) {
        return FALSE;
    }
    auto& texts = list.keptRows[row];
    texts.resize(std::max(texts.size(), static_cast<std::size_t>(item->iSubItem) + 1));
    texts[static_cast<std::size_t>(item->iSubItem)] = textOf(item->pszText);
    return TRUE;
}

}  // namespace

LRESULT insertKeptRow(HWND window, WPARAM, LPARAM item) {
    return changingList(window, [&](ListViewState& list) {
        return insertRow(list, reinterpret_cast<const LVITEMA*>(item));
    });
}

LRESULT setKeptRowText(HWND window, WPARAM row, LPARAM item) {
    return changingList(window, [&](ListViewState& list) {
        return setText(list, row, reinterpret_cast<const LVITEMA*>(item));
    });
}

LRESULT keptRowText(const ListViewState& list, WPARAM row, LVITEMA& item) {
    if (!isKeptRow(list, row) || item.iSubItem < 0 ||
        static_cast<std::size_t>(item.iSubItem) >= list.keptRows[row].size()) {
        return 0;
    }
    const std::string& text = list.keptRows[row][static_cast<std::size_t>(item.iSubItem)];
    const auto length =
        std::min<std::size_t>(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::memcpy(item.pszText, text.data(), length);
    item.pszText[length] = '\0';
    return static_cast<LRESULT>(length);
}

void makeRoomForColumns(ListViewState& list) {
    for (auto& texts : list.keptRows) {
        texts.resize(list.columns.size());
    }
}

}  // namespace emu::detail
