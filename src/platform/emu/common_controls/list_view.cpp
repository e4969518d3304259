// The report-view list control ("SysListView32") with check boxes as state images, keeping its
// rows itself or, as an owner-data list (LVS_OWNERDATA), only their number while its parent
// answers for their texts and the states it was told to keep (LVM_SETCALLBACKMASK). With info
// tips (LVS_EX_INFOTIP) a row the mouse rests on shows the tip its parent gives, in a tooltip
// window ("tooltips_class32").
#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/emu/desktop/desktop.h"
#include "platform/emu/windows/painting.h"
#include "platform/emu/windows/system_classes.h"

using namespace emu::detail;

namespace {

constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 17;
constexpr int kCheckBoxLeft = 4;
constexpr int kCheckBoxRight = 17;
constexpr int kUnchecked = 1;
constexpr int kChecked = 2;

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
// The default GUI font's average character width, for whether a row's text shows whole.
constexpr int kAverageCharacterWidth = 6;
// A tip stands below the cursor, clear of the arrow.
constexpr int kCursorHeight = 20;
constexpr int kTipLineHeight = 16;

// Runs `work` on the list's state with the desktop locked.
template <typename Work>
LRESULT withList(HWND window, Work work) {
    Lock lock = lockDesktop();
    WindowRecord* record = Desktop::instance().windows.find(window);
    if (record == nullptr) {
        return 0;
    }
    if (!record->listView) {
        record->listView = std::make_shared<ListViewState>();
        // The style cannot change after the list is made.
        record->listView->ownerData = (record->style & LVS_OWNERDATA) != 0;
    }
    return work(*record->listView);
}

// As withList, for work that changes what the list shows: a list that redraws after changes has
// its picture to repaint.
template <typename Work>
LRESULT changingList(HWND window, Work work) {
    return withList(window, [&](ListViewState& list) -> LRESULT {
        const LRESULT result = work(list);
        if (list.redraw) {
            invalidate(Desktop::instance(), window);
        }
        return result;
    });
}

std::size_t rowCount(const ListViewState& list) {
    return list.ownerData ? list.ownerDataCount : list.rows.size();
}

bool isOwnerData(HWND window) {
    return withList(window, [](ListViewState& l) -> LRESULT { return l.ownerData ? 1 : 0; }) != 0;
}

// An owner-data list has that many rows from now on; any other list only makes room for them.
LRESULT setRowCount(ListViewState& list, WPARAM count) {
    if (list.ownerData) {
        list.ownerDataCount = count;
    } else {
        list.rows.reserve(count);
    }
    return TRUE;
}

// An owner-data list asks its parent for what it does not keep: `request` says which row, which
// column and what of it, and comes back with the parent's answer.
LVITEMA askParent(HWND window, const LVITEMA& request) {
    NMLVDISPINFOA notice{};
    notice.hdr.hwndFrom = window;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    notice.hdr.code = LVN_GETDISPINFOA;
    notice.item = request;
    SendMessageA(GetParent(window), WM_NOTIFY, notice.hdr.idFrom,
                 reinterpret_cast<LPARAM>(&notice));
    return notice.item;
}

// The rows a list of that height shows, the last perhaps in part.
int visibleRows(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return std::max(0, (client.bottom - kHeaderHeight + kRowHeight - 1) / kRowHeight);
}

// An owner-data list paints what it shows from its parent's answers: each shown row's cells and
// the states it asks for.
void askForShownRows(HWND window) {
    std::size_t count = 0;
    std::size_t columns = 0;
    UINT states = 0;
    withList(window, [&](ListViewState& l) -> LRESULT {
        count = l.ownerDataCount;
        columns = std::max<std::size_t>(l.columns.size(), 1);
        states = l.callbackMask;
        return 0;
    });
    const std::size_t shown = std::min(count, static_cast<std::size_t>(visibleRows(window)));
    char room[260];
    for (std::size_t row = 0; row < shown; ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            LVITEMA request{};
            request.mask = LVIF_TEXT | (column == 0 && states != 0 ? LVIF_STATE : 0u);
            request.iItem = static_cast<int>(row);
            request.iSubItem = static_cast<int>(column);
            request.stateMask = column == 0 ? states : 0;
            room[0] = '\0';
            request.pszText = room;
            request.cchTextMax = sizeof(room);
            askParent(window, request);
        }
    }
}

LRESULT paint(HWND window) {
    bool ownerData = false;
    withList(window, [&](ListViewState& list) -> LRESULT {
        ++list.paints;
        ownerData = list.ownerData;
        validate(Desktop::instance(), window);
        return 0;
    });
    if (ownerData) {
        askForShownRows(window);
    }
    return 0;
}

std::string textOf(LPCSTR text) {
    return text != nullptr ? text : "";
}

LRESULT insertColumn(ListViewState& list, WPARAM index, const LVCOLUMNA* column) {
    if (column == nullptr) {
        return -1;
    }
    emu::control::ListColumn added;
    if ((column->mask & LVCF_TEXT) != 0) {
        added.title = textOf(column->pszText);
    }
    if ((column->mask & LVCF_WIDTH) != 0) {
        added.width = column->cx;
    }
    if ((column->mask & LVCF_FMT) != 0) {
        added.format = column->fmt;
    }
    const std::size_t at = std::min<std::size_t>(index, list.columns.size());
    list.columns.insert(list.columns.begin() + static_cast<std::ptrdiff_t>(at), added);
    for (auto& row : list.rows) {
        row.texts.resize(list.columns.size());
    }
    return static_cast<LRESULT>(at);
}

LRESULT insertItem(ListViewState& list, const LVITEMA* item) {
    if (list.ownerData || item == nullptr || item->iItem < 0 || item->iSubItem != 0) {
        return -1;
    }
    emu::control::ListRow row;
    row.texts.resize(std::max<std::size_t>(list.columns.size(), 1));
    if ((item->mask & LVIF_TEXT) != 0) {
        row.texts[0] = textOf(item->pszText);
    }
    // With check boxes every new row starts with the empty box.
    row.stateImage = (list.extendedStyle & LVS_EX_CHECKBOXES) != 0 ? kUnchecked : 0;
    if ((item->mask & LVIF_STATE) != 0 && (item->stateMask & LVIS_STATEIMAGEMASK) != 0) {
        row.stateImage = static_cast<int>((item->state & LVIS_STATEIMAGEMASK) >> 12);
    }
    const std::size_t at =
        std::min<std::size_t>(static_cast<std::size_t>(item->iItem), list.rows.size());
    list.rows.insert(list.rows.begin() + static_cast<std::ptrdiff_t>(at), row);
    return static_cast<LRESULT>(at);
}

// A row the list keeps itself.
bool validRow(const ListViewState& list, WPARAM row) {
    return !list.ownerData && row < list.rows.size();
}

LRESULT setItemText(ListViewState& list, WPARAM row, const LVITEMA* item) {
    if (item == nullptr || !validRow(list, row) || item->iSubItem < 0 ||
        static_cast<std::size_t>(item->iSubItem) >= std::max<std::size_t>(list.columns.size(), 1)) {
        return FALSE;
    }
    auto& texts = list.rows[row].texts;
    texts.resize(std::max(texts.size(), static_cast<std::size_t>(item->iSubItem) + 1));
    texts[static_cast<std::size_t>(item->iSubItem)] = textOf(item->pszText);
    return TRUE;
}

LRESULT getItemText(const ListViewState& list, WPARAM row, LVITEMA* item) {
    if (item == nullptr || item->pszText == nullptr || item->cchTextMax <= 0) {
        return 0;
    }
    item->pszText[0] = '\0';
    if (!validRow(list, row) || item->iSubItem < 0 ||
        static_cast<std::size_t>(item->iSubItem) >= list.rows[row].texts.size()) {
        return 0;
    }
    const std::string& text = list.rows[row].texts[static_cast<std::size_t>(item->iSubItem)];
    const auto length =
        std::min<std::size_t>(text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
    std::memcpy(item->pszText, text.data(), length);
    item->pszText[length] = '\0';
    return static_cast<LRESULT>(length);
}

LRESULT setItemState(ListViewState& list, WPARAM row, const LVITEMA* item) {
    if (item == nullptr) {
        return FALSE;
    }
    const auto apply = [&](emu::control::ListRow& target) {
        if ((item->stateMask & LVIS_STATEIMAGEMASK) != 0) {
            target.stateImage = static_cast<int>((item->state & LVIS_STATEIMAGEMASK) >> 12);
        }
    };
    if (static_cast<int>(row) == -1) {
        std::for_each(list.rows.begin(), list.rows.end(), apply);
        return TRUE;
    }
    if (!validRow(list, row)) {
        return FALSE;
    }
    apply(list.rows[row]);
    return TRUE;
}

LRESULT getItemState(const ListViewState& list, WPARAM row, LPARAM mask) {
    if (!validRow(list, row)) {
        return 0;
    }
    const UINT state = INDEXTOSTATEIMAGEMASK(list.rows[row].stateImage);
    return static_cast<LRESULT>(state & static_cast<UINT>(mask));
}

// An owner-data row's text is whatever the parent puts into the caller's room or points to.
LRESULT getOwnerDataItemText(HWND window, WPARAM row, LVITEMA* item) {
    if (item == nullptr || item->pszText == nullptr || item->cchTextMax <= 0) {
        return 0;
    }
    item->pszText[0] = '\0';
    const auto count = static_cast<std::size_t>(
        withList(window, [](ListViewState& l) { return static_cast<LRESULT>(l.ownerDataCount); }));
    if (row >= count || item->iSubItem < 0) {
        return 0;
    }
    LVITEMA request{};
    request.mask = LVIF_TEXT;
    request.iItem = static_cast<int>(row);
    request.iSubItem = item->iSubItem;
    request.pszText = item->pszText;
    request.cchTextMax = item->cchTextMax;
    const LVITEMA answer = askParent(window, request);
    const auto room = static_cast<std::size_t>(item->cchTextMax);
    if (answer.pszText != nullptr && answer.pszText != item->pszText) {
        const std::size_t length = std::min(std::strlen(answer.pszText), room - 1);
        std::memcpy(item->pszText, answer.pszText, length);
        item->pszText[length] = '\0';
    }
    item->pszText[room - 1] = '\0';
    return static_cast<LRESULT>(std::strlen(item->pszText));
}

// An owner-data list asks its parent for the states of `mask` it was told to leave to it, and
// keeps no others.
LRESULT getOwnerDataItemState(HWND window, WPARAM row, LPARAM mask) {
    std::size_t count = 0;
    UINT asked = 0;
    withList(window, [&](ListViewState& l) -> LRESULT {
        count = l.ownerDataCount;
        asked = l.callbackMask & static_cast<UINT>(mask);
        return 0;
    });
    if (row >= count || asked == 0) {
        return 0;
    }
    LVITEMA request{};
    request.mask = LVIF_STATE;
    request.iItem = static_cast<int>(row);
    request.stateMask = asked;
    return static_cast<LRESULT>(askParent(window, request).state & asked);
}

int rowAt(HWND window, LPARAM clientPoint) {
    const int y = static_cast<short>(HIWORD(clientPoint));
    if (y < kHeaderHeight) {
        return -1;
    }
    const int row = (y - kHeaderHeight) / kRowHeight;
    return static_cast<int>(withList(window, [&](ListViewState& list) -> LRESULT {
        return static_cast<std::size_t>(row) < rowCount(list) ? row : -1;
    }));
}

bool onCheckBox(HWND window, LPARAM clientPoint) {
    const int x = static_cast<short>(LOWORD(clientPoint));
    const bool checkBoxes = withList(window, [](ListViewState& l) -> LRESULT {
                                return (l.extendedStyle & LVS_EX_CHECKBOXES) != 0 ? 1 : 0;
                            }) != 0;
    return checkBoxes && x >= kCheckBoxLeft && x < kCheckBoxRight;
}

bool fullRowSelect(HWND window) {
    return withList(window, [](ListViewState& l) -> LRESULT {
               return (l.extendedStyle & LVS_EX_FULLROWSELECT) != 0 ? 1 : 0;
           }) != 0;
}

// The flags may be "one or more" of the values: a list that selects whole rows reports a point
// beside the check box as on the whole item (LVHT_ONITEM, which holds LVHT_ONITEMSTATEICON).
LRESULT hitTest(HWND window, LVHITTESTINFO* test) {
    if (test == nullptr) {
        return -1;
    }
    const LPARAM point = MAKELPARAM(test->pt.x, test->pt.y);
    const int row = test->pt.x >= 0 ? rowAt(window, point) : -1;
    test->iItem = row;
    test->iSubItem = 0;
    test->flags = row < 0                     ? LVHT_NOWHERE
                  : onCheckBox(window, point) ? LVHT_ONITEMSTATEICON
                  : fullRowSelect(window)     ? LVHT_ONITEM
                                              : LVHT_ONITEMLABEL;
    return row;
}

void flipCheckBox(ListViewState& list, int row) {
    if (!list.ownerData && validRow(list, static_cast<WPARAM>(row)) &&
        (list.extendedStyle & LVS_EX_CHECKBOXES) != 0) {
        auto& image = list.rows[static_cast<std::size_t>(row)].stateImage;
        image = image == kChecked ? kUnchecked : kChecked;
    }
}

// A press takes the keyboard focus to the list and to the row it lands on. On a row's check box
// it flips the box, in a list that keeps its rows; an owner-data list leaves that to its
// parent, which hears of the click. The second press of a double click is a press too; its
// release is no click, the parent hears of the double click instead.
void pressAt(HWND window, LPARAM clientPoint, bool doubleClick) {
    SetFocus(window);
    const int row = rowAt(window, clientPoint);
    const bool onBox = row >= 0 && onCheckBox(window, clientPoint);
    changingList(window, [&](ListViewState& list) -> LRESULT {
        if (row >= 0) {
            list.focusedRow = row;
        }
        if (onBox) {
            flipCheckBox(list, row);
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

// The parent hears of every key pressed in the list; the space bar flips the focused row's check
// box in a list that keeps its rows.
void onKeyDown(HWND window, WPARAM virtualKey) {
    NMLVKEYDOWN notice{};
    notice.hdr.hwndFrom = window;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    notice.hdr.code = LVN_KEYDOWN;
    notice.wVKey = static_cast<WORD>(virtualKey);
    SendMessageA(GetParent(window), WM_NOTIFY, notice.hdr.idFrom,
                 reinterpret_cast<LPARAM>(&notice));
    if (virtualKey == VK_SPACE) {
        changingList(window, [](ListViewState& list) -> LRESULT {
            flipCheckBox(list, list.focusedRow);
            return 0;
        });
    }
}

// Only the focused row is looked for: the first after `start` that has the focus.
LRESULT nextRow(const ListViewState& list, WPARAM start, LPARAM flags) {
    const bool afterStart = static_cast<int>(start) < list.focusedRow;
    const bool exists = static_cast<std::size_t>(list.focusedRow) < rowCount(list);
    return (flags & LVNI_FOCUSED) != 0 && list.focusedRow >= 0 && afterStart && exists
               ? list.focusedRow
               : -1;
}

// What the list tells its parent about a row: the parent's answer, which for a change about
// to be made is whether it forbids it.
LRESULT notifyAboutRow(HWND window, UINT code, int row, UINT changed) {
    NMLISTVIEW notice{};
    notice.hdr.hwndFrom = window;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    notice.hdr.code = code;
    notice.iItem = row;
    notice.uChanged = changed;
    return SendMessageA(GetParent(window), WM_NOTIFY, notice.hdr.idFrom,
                        reinterpret_cast<LPARAM>(&notice));
}

LRESULT insertItemAndNotify(HWND window, const LVITEMA* item) {
    const LRESULT row = changingList(window, [&](ListViewState& l) { return insertItem(l, item); });
    if (row >= 0) {
        notifyAboutRow(window, LVN_INSERTITEM, static_cast<int>(row), 0);
    }
    return row;
}

// A row's own text is one of its attributes, and the parent hears of changes to those before
// and after; the other columns' texts change unannounced.
LRESULT setItemTextAndNotify(HWND window, WPARAM row, const LVITEMA* item) {
    const bool announced = item != nullptr && item->iSubItem == 0 &&
                           withList(window, [&](ListViewState& l) -> LRESULT {
                               return validRow(l, row) ? TRUE : FALSE;
                           }) != FALSE;
    if (announced &&
        notifyAboutRow(window, LVN_ITEMCHANGING, static_cast<int>(row), LVIF_TEXT) != 0) {
        return FALSE;
    }
    const LRESULT set =
        changingList(window, [&](ListViewState& l) { return setItemText(l, row, item); });
    if (announced && set != FALSE) {
        notifyAboutRow(window, LVN_ITEMCHANGED, static_cast<int>(row), LVIF_TEXT);
    }
    return set;
}

// Before every row goes, at once or with the list, the parent hears so once; unless it answers
// that it needs no more, it then hears of each row on its own.
LRESULT deleteAllItemsAndNotify(HWND window) {
    const bool rowByRow = notifyAboutRow(window, LVN_DELETEALLITEMS, -1, 0) == FALSE;
    const auto rows = static_cast<int>(
        withList(window, [](ListViewState& l) { return static_cast<LRESULT>(rowCount(l)); }));
    for (int row = 0; rowByRow && row < rows; ++row) {
        notifyAboutRow(window, LVN_DELETEITEM, row, 0);
    }
    return changingList(window, [](ListViewState& l) -> LRESULT {
        l.rows.clear();
        l.ownerDataCount = 0;
        return TRUE;
    });
}

// --- Info tips ------------------------------------------------------------------------------

bool hasInfoTips(HWND window) {
    return withList(window, [](ListViewState& l) -> LRESULT {
               return (l.extendedStyle & LVS_EX_INFOTIP) != 0 ? 1 : 0;
           }) != 0;
}

HWND tipWindow(HWND window) {
    HWND tip = nullptr;
    withList(window, [&](ListViewState& l) -> LRESULT {
        tip = l.tip;
        return 0;
    });
    return tip;
}

void hideTip(HWND window) {
    KillTimer(window, kHideTipTimer);
    if (const HWND tip = tipWindow(window); tip != nullptr && IsWindowVisible(tip)) {
        ShowWindow(tip, SW_HIDE);
    }
}

// The mouse moved onto a row, or off every row: a tip shown goes, and a row it now rests on shows
// its own once the wait is over. Moves within a row change nothing.
void onMouseMove(HWND window, LPARAM clientPoint) {
    if (!hasInfoTips(window)) {
        return;
    }
    const int row = rowAt(window, clientPoint);
    bool moved = false;
    withList(window, [&](ListViewState& l) -> LRESULT {
        moved = l.hoveredRow != row;
        l.hoveredRow = row;
        return 0;
    });
    if (!moved) {
        return;
    }
    hideTip(window);
    if (row >= 0) {
        SetTimer(window, kShowTipTimer, tipDelayMs(), nullptr);
    } else {
        KillTimer(window, kShowTipTimer);
    }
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
    int room = 0;
    withList(window, [&](ListViewState& l) -> LRESULT {
        const int width = l.columns.empty() ? 0 : l.columns.front().width;
        room = width - ((l.extendedStyle & LVS_EX_CHECKBOXES) != 0 ? kCheckBoxRight : 0);
        return 0;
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
    notice.hdr.hwndFrom = window;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    notice.hdr.code = LVN_GETINFOTIPA;
    notice.dwFlags = whole ? LVGIT_UNFOLDED : 0;
    notice.pszText = room;
    notice.cchTextMax = sizeof(room);
    notice.iItem = row;
    SendMessageA(GetParent(window), WM_NOTIFY, notice.hdr.idFrom,
                 reinterpret_cast<LPARAM>(&notice));
    room[sizeof(room) - 1] = '\0';
    return room;
}

// The tooltip window, owned by the list's top-level window, below the cursor and as large as the
// tip's lines; made the first time.
void showTipWindow(HWND window, const std::string& tip, POINT cursor) {
    int lines = 1;
    std::size_t longest = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = tip.find('\n', start);
        longest = std::max(longest, (end == std::string::npos ? tip.size() : end) - start);
        if (end == std::string::npos) {
            break;
        }
        ++lines;
        start = end + 1;
    }
    const int width =
        static_cast<int>(std::min<std::size_t>(longest, 100)) * kAverageCharacterWidth;
    const int height = lines * kTipLineHeight;
    HWND shown = tipWindow(window);
    if (shown == nullptr || !IsWindow(shown)) {
        shown = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", WS_POPUP, 0, 0, 0, 0, window,
                                nullptr, nullptr, nullptr);
        withList(window, [&](ListViewState& l) -> LRESULT {
            l.tip = shown;
            return 0;
        });
    }
    SetWindowTextA(shown, tip.c_str());
    SetWindowPos(shown, nullptr, cursor.x, cursor.y + kCursorHeight, width, height,
                 SWP_NOACTIVATE | SWP_NOZORDER);
    ShowWindow(shown, SW_SHOWNOACTIVATE);
}

// The wait is over: the row the cursor still rests on shows its tip, for a while.
void showTip(HWND window) {
    KillTimer(window, kShowTipTimer);
    POINT cursor{};
    GetCursorPos(&cursor);
    POINT client = cursor;
    ScreenToClient(window, &client);
    const int row = rowAt(window, MAKELPARAM(client.x, client.y));
    bool resting = false;
    withList(window, [&](ListViewState& l) -> LRESULT {
        resting = row >= 0 && row == l.hoveredRow;
        return 0;
    });
    if (!resting || WindowFromPoint(cursor) != window) {
        return;
    }
    const std::string tip = askForTip(window, row);
    if (tip.empty()) {
        return;
    }
    showTipWindow(window, tip, cursor);
    SetTimer(window, kHideTipTimer, tipShownMs(), nullptr);
}

void onTimer(HWND window, WPARAM id) {
    if (id == kShowTipTimer) {
        showTip(window);
    } else if (id == kHideTipTimer) {
        hideTip(window);
    }
}

// A press puts an end to the tip and to a wait for one, until the mouse moves onto another row.
void endTip(HWND window) {
    KillTimer(window, kShowTipTimer);
    hideTip(window);
}

// NM_CLICK when the left button comes up after a press, NM_DBLCLK at the second press of a double
// click, NM_RCLICK when the right button comes up: each with the row and the point, in the list's
// client coordinates.
void notifyClick(HWND window, UINT code, LPARAM clientPoint) {
    NMITEMACTIVATE notice{};
    notice.hdr.hwndFrom = window;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    notice.hdr.code = code;
    notice.iItem = rowAt(window, clientPoint);
    notice.ptAction = {static_cast<short>(LOWORD(clientPoint)),
                       static_cast<short>(HIWORD(clientPoint))};
    SendMessageA(GetParent(window), WM_NOTIFY, notice.hdr.idFrom,
                 reinterpret_cast<LPARAM>(&notice));
}

LRESULT CALLBACK listViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto item = [&] { return reinterpret_cast<LVITEMA*>(lParam); };
    switch (message) {
        case LVM_INSERTCOLUMNA:
            return changingList(window, [&](ListViewState& l) {
                return insertColumn(l, wParam, reinterpret_cast<const LVCOLUMNA*>(lParam));
            });
        case LVM_GETCOLUMNWIDTH:
            return withList(window, [&](ListViewState& l) -> LRESULT {
                return wParam < l.columns.size() ? l.columns[wParam].width : 0;
            });
        case LVM_INSERTITEMA:
            return insertItemAndNotify(window, item());
        case LVM_SETITEMTEXTA:
            return setItemTextAndNotify(window, wParam, item());
        case LVM_GETITEMTEXTA:
            if (isOwnerData(window)) {
                return getOwnerDataItemText(window, wParam, item());
            }
            return withList(window,
                            [&](ListViewState& l) { return getItemText(l, wParam, item()); });
        case LVM_SETITEMSTATE:
            return changingList(window,
                                [&](ListViewState& l) { return setItemState(l, wParam, item()); });
        case LVM_GETITEMSTATE:
            if (isOwnerData(window)) {
                return getOwnerDataItemState(window, wParam, lParam);
            }
            return withList(window,
                            [&](ListViewState& l) { return getItemState(l, wParam, lParam); });
        case LVM_GETITEMCOUNT:
            return withList(window,
                            [](ListViewState& l) { return static_cast<LRESULT>(rowCount(l)); });
        case LVM_SETITEMCOUNT:
            return isOwnerData(window)
                       ? changingList(window,
                                      [&](ListViewState& l) { return setRowCount(l, wParam); })
                       : withList(window, [&](ListViewState& l) { return setRowCount(l, wParam); });
        case LVM_SETCALLBACKMASK:
            return withList(window, [&](ListViewState& l) -> LRESULT {
                l.callbackMask = static_cast<UINT>(wParam);
                return TRUE;
            });
        case LVM_GETCALLBACKMASK:
            return withList(window,
                            [](ListViewState& l) { return static_cast<LRESULT>(l.callbackMask); });
        case LVM_REDRAWITEMS:
            return changingList(window, [](ListViewState&) -> LRESULT { return TRUE; });
        case LVM_HITTEST:
            return hitTest(window, reinterpret_cast<LVHITTESTINFO*>(lParam));
        case LVM_GETNEXTITEM:
            return withList(window, [&](ListViewState& l) { return nextRow(l, wParam, lParam); });
        case LVM_DELETEALLITEMS:
            return deleteAllItemsAndNotify(window);
        case WM_DESTROY:
            if (const HWND tip = tipWindow(window); tip != nullptr && IsWindow(tip)) {
                DestroyWindow(tip);
            }
            deleteAllItemsAndNotify(window);
            return DefWindowProcA(window, message, wParam, lParam);
        case LVM_SETEXTENDEDLISTVIEWSTYLE:
            return withList(window, [&](ListViewState& l) -> LRESULT {
                const DWORD previous = l.extendedStyle;
                const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : ~0u;
                l.extendedStyle = (previous & ~mask) | (static_cast<DWORD>(lParam) & mask);
                return static_cast<LRESULT>(previous);
            });
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return withList(window,
                            [](ListViewState& l) { return static_cast<LRESULT>(l.extendedStyle); });
        case LVM_SETTEXTCOLOR:
        case LVM_SETTEXTBKCOLOR:
        case LVM_SETBKCOLOR:
            return withList(window, [&](ListViewState& l) -> LRESULT {
                DWORD& colour = message == LVM_SETTEXTCOLOR     ? l.textColor
                                : message == LVM_SETTEXTBKCOLOR ? l.textBackground
                                                                : l.background;
                colour = static_cast<DWORD>(lParam);
                return TRUE;
            });
        case WM_SETREDRAW:
            return withList(window, [&](ListViewState& l) -> LRESULT {
                l.redraw = wParam != FALSE;
                return 0;
            });
        case WM_PAINT:
            return paint(window);
        case WM_LBUTTONDOWN:
            endTip(window);
            pressAt(window, lParam, false);
            return 0;
        case WM_LBUTTONDBLCLK:
            endTip(window);
            pressAt(window, lParam, true);
            notifyClick(window, NM_DBLCLK, lParam);
            return 0;
        case WM_LBUTTONUP:
            if (takePendingClick(window)) {
                notifyClick(window, NM_CLICK, lParam);
            }
            return 0;
        case WM_KEYDOWN:
            onKeyDown(window, wParam);
            return 0;
        case WM_RBUTTONDOWN:
            endTip(window);
            return 0;
        case WM_RBUTTONUP:
            notifyClick(window, NM_RCLICK, lParam);
            return 0;
        case WM_MOUSEMOVE:
            onMouseMove(window, lParam);
            return 0;
        case WM_TIMER:
            onTimer(window, wParam);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

void emu::detail::registerListViewClass(Desktop& desktop) {
    registerSystemClass(desktop, WC_LISTVIEWA, listViewProcedure, CS_DBLCLKS);
    registerSystemClass(desktop, TOOLTIPS_CLASSA, DefWindowProcA);
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
    return controls != nullptr && controls->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

namespace emu::control {

std::optional<ListViewInfo> listView(HWND window) {
    Lock lock = lockDesktop();
    const WindowRecord* record = Desktop::instance().windows.find(window);
    if (record == nullptr || !record->listView) {
        return std::nullopt;
    }
    const ListViewState& list = *record->listView;
    return ListViewInfo{list.columns,       list.rows,      list.ownerData,
                        list.extendedStyle, list.textColor, list.textBackground,
                        list.background,    list.redraw,    list.paints};
}

namespace {

std::vector<ListRow> readRows(HWND window, const ListViewInfo& info) {
    const auto count = SendMessageA(window, LVM_GETITEMCOUNT, 0, 0);
    std::vector<ListRow> rows(static_cast<std::size_t>(std::max<LRESULT>(count, 0)));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < std::max<std::size_t>(info.columns.size(), 1);
             ++column) {
            // Read again into twice the room while the text may have been cut.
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
                    break;
                }
                room.assign(room.size() * 2, '\0');
            }
            rows[row].texts.push_back(room);
        }
        rows[row].stateImage = static_cast<int>(
            static_cast<UINT>(SendMessageA(window, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK)) >>
            12);
    }
    return rows;
}

}  // namespace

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
