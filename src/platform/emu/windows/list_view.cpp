// The report-view list control ("SysListView32") with check boxes as state images.
#include <algorithm>
#include <climits>
#include <cstring>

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

// A list that is not an owner-data one only makes room for that many rows.
LRESULT reserveRows(ListViewState& list, WPARAM count) {
    list.rows.reserve(count);
    return TRUE;
}

LRESULT paint(HWND window) {
    withList(window, [&](ListViewState& list) -> LRESULT {
        ++list.paints;
        validate(Desktop::instance(), window);
        return 0;
    });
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
    if (item == nullptr || item->iItem < 0 || item->iSubItem != 0) {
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

bool validRow(const ListViewState& list, WPARAM row) {
    return row < list.rows.size();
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

int rowAt(HWND window, LPARAM clientPoint) {
    const int y = static_cast<short>(HIWORD(clientPoint));
    if (y < kHeaderHeight) {
        return -1;
    }
    const int row = (y - kHeaderHeight) / kRowHeight;
    return static_cast<int>(withList(window, [&](ListViewState& list) -> LRESULT {
        return row < static_cast<int>(list.rows.size()) ? row : -1;
    }));
}

// A press on a row's check box flips it between the empty and the ticked box.
void pressAt(HWND window, LPARAM clientPoint) {
    const int x = static_cast<short>(LOWORD(clientPoint));
    const int row = rowAt(window, clientPoint);
    if (row < 0 || x < kCheckBoxLeft || x >= kCheckBoxRight) {
        return;
    }
    changingList(window, [&](ListViewState& list) -> LRESULT {
        if ((list.extendedStyle & LVS_EX_CHECKBOXES) != 0) {
            auto& image = list.rows[static_cast<std::size_t>(row)].stateImage;
            image = image == kChecked ? kUnchecked : kChecked;
        }
        return 0;
    });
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
        withList(window, [](ListViewState& l) { return static_cast<LRESULT>(l.rows.size()); }));
    for (int row = 0; rowByRow && row < rows; ++row) {
        notifyAboutRow(window, LVN_DELETEITEM, row, 0);
    }
    return changingList(window, [](ListViewState& l) -> LRESULT {
        l.rows.clear();
        return TRUE;
    });
}

void notifyRightClick(HWND window, LPARAM clientPoint) {
    NMITEMACTIVATE notice{};
    notice.hdr.hwndFrom = window;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    notice.hdr.code = NM_RCLICK;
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
            return withList(window,
                            [&](ListViewState& l) { return getItemText(l, wParam, item()); });
        case LVM_SETITEMSTATE:
            return changingList(window,
                                [&](ListViewState& l) { return setItemState(l, wParam, item()); });
        case LVM_GETITEMSTATE:
            return withList(window,
                            [&](ListViewState& l) { return getItemState(l, wParam, lParam); });
        case LVM_GETITEMCOUNT:
            return withList(window,
                            [](ListViewState& l) { return static_cast<LRESULT>(l.rows.size()); });
        case LVM_SETITEMCOUNT:
            return withList(window, [&](ListViewState& l) { return reserveRows(l, wParam); });
        case LVM_DELETEALLITEMS:
            return deleteAllItemsAndNotify(window);
        case WM_DESTROY:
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
            pressAt(window, lParam);
            return 0;
        case WM_RBUTTONUP:
            notifyRightClick(window, lParam);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

void emu::detail::registerListViewClass(Desktop& desktop) {
    registerSystemClass(desktop, WC_LISTVIEWA, listViewProcedure);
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
    return ListViewInfo{list.columns,        list.rows,       list.extendedStyle, list.textColor,
                        list.textBackground, list.background, list.redraw,        list.paints};
}

POINT checkBoxPoint(HWND listView, int row) {
    POINT point{(kCheckBoxLeft + kCheckBoxRight) / 2,
                kHeaderHeight + row * kRowHeight + kRowHeight / 2};
    ClientToScreen(listView, &point);
    return point;
}

}  // namespace emu::control
