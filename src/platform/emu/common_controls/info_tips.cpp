// Info tips (LVS_EX_INFOTIP): once the mouse has rested on a row for the tooltip's wait, the list
// asks its parent for the row's tip (LVN_GETINFOTIPA) and shows the answer in its tooltip until
// the mouse leaves the row, a button goes down or the tip's time is over.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/emu/common_controls/list_view.h"
#include "platform/emu/common_controls/tooltip.h"

namespace emu::detail {
namespace {

// The tooltip's wait before a tip shows and how long it stays, Windows' defaults: the double-click
// time and ten times that.
UINT tipDelayMs() {
    return GetDoubleClickTime();
}
UINT tipShownMs() {
    return 10 * GetDoubleClickTime();
}
constexpr UINT_PTR kShowTipTimer = 1;
constexpr UINT_PTR kHideTipTimer = 2;

bool hasInfoTips(HWND window) {
    return readList(window, [](const ListViewState& list) {
        return (list.extendedStyle & LVS_EX_INFOTIP) != 0;
    });
}

HWND tipWindow(HWND window) {
    return readList(window, [](const ListViewState& list) { return list.tip; });
}

void hideTip(HWND window) {
    KillTimer(window, kHideTipTimer);
    hideTooltip(tipWindow(window));
}

// The row's own text, the first column's, as the list shows it.
std::string rowText(HWND window, int row) {
    char room[INFOTIPSIZE] = {};
    LVITEMA item{};
    item.pszText = room;
    item.cchTextMax = sizeof(room);
    SendMessageA(window, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return room;
}

// Whether the first column is wide enough for the text beside the check box.
bool showsWhole(HWND window, const std::string& text) {
    const int room = readList(window, [](const ListViewState& list) {
        const int width = list.columns.empty() ? 0 : list.columns.front().width;
        return width - ((list.extendedStyle & LVS_EX_CHECKBOXES) != 0 ? kCheckBoxRight : 0);
    });
    return static_cast<int>(text.size()) * kAverageCharacterWidth <= room;
}

// Asks the parent for the row's tip: when the row's text does not show whole the room holds that
// text, for the parent to add to or replace. An empty answer shows nothing.
std::string askForTip(HWND window, int row) {
    const std::string text = rowText(window, row);
    const bool whole = showsWhole(window, text);
    char room[INFOTIPSIZE] = {};
    if (!whole) {
        std::memcpy(room, text.data(), std::min(text.size(), sizeof(room) - 1));
    }
    NMLVGETINFOTIPA notice{};
    notice.dwFlags = whole ? LVGIT_UNFOLDED : 0;
    notice.pszText = room;
    notice.cchTextMax = sizeof(room);
    notice.iItem = row;
    notifyParent(window, LVN_GETINFOTIPA, notice);
    room[sizeof(room) - 1] = '\0';
    return room;
}

// The row the cursor rests on, if the list has it under the cursor and the mouse moved onto it
// last; -1 otherwise.
int restingRow(HWND window, POINT cursor) {
    POINT client = cursor;
    ScreenToClient(window, &client);
    const int row = rowAt(window, MAKELPARAM(client.x, client.y));
    const bool resting = readList(
        window, [&](const ListViewState& list) { return row >= 0 && row == list.hoveredRow; });
    return resting && WindowFromPoint(cursor) == window ? row : -1;
}

// The wait is over: the row the cursor still rests on shows its tip, for a while.
void showTip(HWND window) {
    KillTimer(window, kShowTipTimer);
    POINT cursor{};
    GetCursorPos(&cursor);
    const int row = restingRow(window, cursor);
    if (row < 0) {
        return;
    }
    const std::string tip = askForTip(window, row);
    if (tip.empty()) {
        return;
    }
    const HWND shown = showTooltip(tipWindow(window), window, tip, cursor);
    withList(window, [&](ListViewState& list) -> LRESULT {
        list.tip = shown;
        return 0;
    });
    SetTimer(window, kHideTipTimer, tipShownMs(), nullptr);
}

}  // namespace

// The mouse moved onto a row, or off every row: a tip shown goes, and a row it now rests on shows
// its own once the wait is over. Moves within a row change nothing.
LRESULT onMouseMove(HWND window, WPARAM, LPARAM clientPoint) {
    if (!hasInfoTips(window)) {
        return 0;
    }
    const int row = rowAt(window, clientPoint);
    const bool moved = withList(window, [&](ListViewState& list) -> LRESULT {
                           return std::exchange(list.hoveredRow, row) != row ? 1 : 0;
                       }) != 0;
    if (!moved) {
        return 0;
    }
    hideTip(window);
    if (row >= 0) {
        SetTimer(window, kShowTipTimer, tipDelayMs(), nullptr);
    } else {
        KillTimer(window, kShowTipTimer);
    }
    return 0;
}

LRESULT onTimer(HWND window, WPARAM id, LPARAM) {
    if (id == kShowTipTimer) {
        showTip(window);
    } else if (id == kHideTipTimer) {
        hideTip(window);
    }
    return 0;
}

// Until the mouse moves onto another row.
void endTip(HWND window) {
    KillTimer(window, kShowTipTimer);
    hideTip(window);
}

void destroyTip(HWND window) {
    if (const HWND tip = tipWindow(window); tip != nullptr && IsWindow(tip)) {
        DestroyWindow(tip);
    }
}

}  // namespace emu::detail
