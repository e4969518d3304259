// The control side's view of list views: what a list keeps, its rows as it gives them to whoever
// asks, and where the user points at a row.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/emu/common_controls/list_view.h"

namespace emu::control {

using namespace emu::detail;

namespace {

// Read again into twice the room while the text may have been cut.
std::string cellText(HWND window, std::size_t row, std::size_t column) {
    std::string room(256, '\0');
    for (;;) {
        LVITEMA cell{};
        cell.iSubItem = static_cast<int>(column);
        cell.pszText = room.data();
        cell.cchTextMax = static_cast<int>(room.size());
        SendMessageA(window, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
        const std::size_t length = std::strlen(room.c_str());
        if (length + 2 < room.size()) {
            room.resize(length);
            return room;
        }
        room.assign(room.size() * 2, '\0');
    }
}

int stateImage(HWND window, std::size_t row) {
    const auto state =
        static_cast<UINT>(SendMessageA(window, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
    return static_cast<int>(state >> 12);
}

std::vector<ListRow> readRows(HWND window, const ListViewInfo& info) {
    const auto count = SendMessageA(window, LVM_GETITEMCOUNT, 0, 0);
    const std::size_t columns = std::max<std::size_t>(info.columns.size(), 1);
    std::vector<ListRow> rows(static_cast<std::size_t>(std::max<LRESULT>(count, 0)));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            rows[row].texts.push_back(cellText(window, row, column));
        }
        rows[row].stateImage = stateImage(window, row);
    }
    return rows;
}

}  // namespace

std::optional<ListViewInfo> listView(HWND window) {
    Lock lock = lockDesktop();
    const auto& lists = Desktop::instance().commonControls.listViews;
    const auto found = lists.find(window);
    if (found == lists.end()) {
        return std::nullopt;
    }
    const ListViewState& list = found->second;
    return ListViewInfo{list.columns,        list.ownerData,  list.extendedStyle, list.textColor,
                        list.textBackground, list.background, list.redraw,        list.paints};
}

// Read by the list's own thread, where each message is a call.
std::vector<ListRow> listRows(HWND window) {
    const auto info = listView(window);
    std::vector<ListRow> rows;
    if (info) {
        runOnThreadOf(window, [&] { rows = readRows(window, *info); });
    }
    return rows;
}

POINT checkBoxPoint(HWND listView, int row) {
    POINT point{(kCheckBoxLeft + kCheckBoxRight) / 2,
                kHeaderHeight + row * kRowHeight + kRowHeight / 2};
    ClientToScreen(listView, &point);
    return point;
}

POINT rowPoint(HWND listView, int row, int column) {
    int left = 0;
    const auto info = emu::control::listView(listView);
    for (int each = 0; info && each < column && each < static_cast<int>(info->columns.size());
         ++each) {
        left += info->columns[static_cast<std::size_t>(each)].width;
    }
    POINT point{left + kCheckBoxRight + 2, kHeaderHeight + row * kRowHeight + kRowHeight / 2};
    ClientToScreen(listView, &point);
    return point;
}

}  // namespace emu::control
