// A list view's columns: each with its title, width and alignment, inserted at a place.
#include <algorithm>
#include <string>

#include "platform/emu/common_controls/list_view.h"

namespace emu::detail {
namespace {

control::ListColumn columnOf(const LVCOLUMNA& column) {
    control::ListColumn made;
    if ((column.mask & LVCF_TEXT) != 0) {
        made.title = column.pszText != nullptr ? column.pszText : "";
    }
    if ((column.mask & LVCF_WIDTH) != 0) {
        made.width = column.cx;
    }
    if ((column.mask & LVCF_FMT) != 0) {
        made.format = column.fmt;
    }
    return made;
}

}  // namespace

LRESULT insertColumn(HWND window, WPARAM index, LPARAM lParam) {
    const auto* column = reinterpret_cast<const LVCOLUMNA*>(lParam);
    if (column == nullptr) {
        return -1;
    }
    return changingList(window, [&](ListViewState& list) {
        const std::size_t at = std::min<std::size_t>(index, list.columns.size());
        list.columns.insert(list.columns.begin() + static_cast<std::ptrdiff_t>(at),
                            columnOf(*column));
        makeRoomForColumns(list);
        return static_cast<LRESULT>(at);
    });
}

LRESULT getColumnWidth(HWND window, WPARAM index, LPARAM) {
    return readList(window, [&](const ListViewState& list) -> LRESULT {
        return index < list.columns.size() ? list.columns[index].width : 0;
    });
}

}  // namespace emu::detail
