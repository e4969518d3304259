#include "main_window/result_list.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "main_window/main_window.h"
#include "main_window/pending_rows.h"
#include "platform/handle_owners.h"

namespace lornette::resultList {

HWND window = nullptr;

namespace {

constexpr int kLinkColumn = 0;
constexpr int kFileNameColumn = 1;
constexpr int kSizeColumn = 2;

// A row as the list shows it: its cells and its check state.
struct ListedRow {
    ResultRow cells;
    int checkState = kUnticked;
};

// The list is an owner-data one: the rows live here, the list knows only how many there are and
// asks for the cells and check boxes it shows. A big share then costs the list nothing per row.
std::vector<ListedRow> listedRows;

constexpr DWORD kExtendedStyle = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES |
                                 LVS_EX_INFOTIP | LVS_EX_SUBITEMIMAGES;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct Column {
    const char* title;
    int width;
    int format;
};
constexpr Column kColumns[] = {
    {"S", 20, LVCFMT_LEFT},
    {"文件名", 200, LVCFMT_LEFT},
    {"大小", 75, LVCFMT_CENTER},
};

bool validRow(int row) {
    return row >= 0 && static_cast<std::size_t>(row) < listedRows.size();
}

const std::string& cellText(const ResultRow& cells, int column) {
    switch (column) {
        case kLinkColumn:
            return cells.link;
        case kFileNameColumn:
            return cells.fileName;
        case kSizeColumn:
            return cells.size;
        default: {
            static const std::string none;
            return none;
        }
    }
}

// The list repaints only what the new rows change of what it shows, and at once.
void appendBatch(pendingRows::Batch batch) {
    listedRows.reserve(listedRows.size() + batch.rows.size() + batch.rowsLeft);
    for (ResultRow& row : batch.rows) {
        listedRows.push_back({std::move(row), kUnticked});
    }
    SendMessageA(window, LVM_SETITEMCOUNT, static_cast<WPARAM>(listedRows.size()),
                 LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    UpdateWindow(window);
}

void redrawRow(int row) {
    SendMessageA(window, LVM_REDRAWITEMS, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
}

// The list keeps no check states, so it leaves the user's ticks to us.
void flipCheckState(int row) {
    setCheckState(row, checkState(row) == kTicked ? kUnticked : kTicked);
}

// A press on a row's check box: a click's, or a double click's second press, which the list
// reports as a double click and not as a click. Each press flips the box, as a check box button's
// presses do.
void onClick(const NMITEMACTIVATE& click) {
    LVHITTESTINFO hit{};
    hit.pt = click.ptAction;
    const auto row =
        static_cast<int>(SendMessageA(window, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // On the box alone: a list that selects whole rows reports a point anywhere on the row as on
    // the whole item, the box's flag among the others.
    if ((hit.flags & LVHT_ONITEM) == LVHT_ONITEMSTATEICON) {
        flipCheckState(row);
    }
}

// The space bar on the focused row.
void onKeyDown(const NMLVKEYDOWN& key) {
    if (key.wVKey == VK_SPACE) {
        flipCheckState(static_cast<int>(
            SendMessageA(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
    }
}

// Posted messages come before input, paint and timer ticks, so a turn posted while any of those
// waits would keep them waiting; then the turn comes as a timer tick, after all of them.
void giveNextTurn() {
    if (HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT | QS_TIMER)) != 0) {
        SetTimer(mainWindow, kAppendRowsTimerId, USER_TIMER_MINIMUM, nullptr);
    } else {
        PostMessageA(mainWindow, kAppendRowsMessage, 0, 0);
    }
}

}  // namespace

void setUp(HWND list) {
    window = list;
    listedRows.clear();
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, kExtendedStyle);
    // The list asks for each row's check box as it asks for its cells.
    SendMessageA(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
    SendMessageA(list, LVM_SETTEXTCOLOR, 0, kBlack);
    SendMessageA(list, LVM_SETTEXTBKCOLOR, 0, kWhite);
    SendMessageA(list, LVM_SETBKCOLOR, 0, kWhite);
    int index = 0;
    for (const Column& column : kColumns) {
        LVCOLUMNA definition{};
        definition.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        definition.fmt = column.format;
        definition.cx = column.width;
        definition.pszText = const_cast<char*>(column.title);
        SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index++),
                     reinterpret_cast<LPARAM>(&definition));
    }
}

void append(std::vector<ResultRow> rows) {
    if (rows.empty()) {
        return;
    }
    const KernelHandleOwner appended(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!appended) {
        return;
    }
    pendingRows::Page page{std::move(rows), appended.get()};
    // Sent, not posted: the page lives on this stack until the GUI thread has taken it over.
    if (SendMessageA(mainWindow, kHandOverRowsMessage, 0, reinterpret_cast<LPARAM>(&page)) != 0) {
        WaitForSingleObject(appended.get(), INFINITE);
    }
}

LRESULT onHandOverRows(LPARAM pagePointer) {
    if (pendingRows::add(std::move(*reinterpret_cast<pendingRows::Page*>(pagePointer)))) {
        giveNextTurn();
    }
    return 1;
}

void onAppendRowsTurn() {
    KillTimer(mainWindow, kAppendRowsTimerId);
    pendingRows::Batch batch = pendingRows::take(kRowsPerBatch);
    const std::vector<HANDLE> finishedPages = std::move(batch.finishedPages);
    if (!batch.rows.empty()) {
        appendBatch(std::move(batch));
    }
    for (HANDLE page : finishedPages) {
        SetEvent(page);
    }
    if (pendingRows::keepTurn()) {
        giveNextTurn();
    }
}

void stopRedrawing() {
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
}

LRESULT onNotify(NMHDR& notice) {
    if (notice.code == static_cast<UINT>(LVN_GETDISPINFOA)) {
        answerDisplayRequest(reinterpret_cast<NMLVDISPINFOA&>(notice).item);
    } else if (notice.code == static_cast<UINT>(NM_CLICK) ||
               notice.code == static_cast<UINT>(NM_DBLCLK)) {
        onClick(reinterpret_cast<const NMITEMACTIVATE&>(notice));
    } else if (notice.code == static_cast<UINT>(LVN_KEYDOWN)) {
        onKeyDown(reinterpret_cast<const NMLVKEYDOWN&>(notice));
    }
    return 0;
}

void answerDisplayRequest(LVITEMA& item) {
    if (!validRow(item.iItem)) {
        return;
    }
    const ListedRow& row = listedRows[static_cast<std::size_t>(item.iItem)];
    if ((item.mask & LVIF_TEXT) != 0 && item.pszText != nullptr && item.cchTextMax > 0) {
        const std::string& text = cellText(row.cells, item.iSubItem);
        const std::size_t length =
            std::min(text.size(), static_cast<std::size_t>(item.cchTextMax) - 1);
        std::memcpy(item.pszText, text.data(), length);
        item.pszText[length] = '\0';
    }
    if ((item.mask & LVIF_STATE) != 0 && (item.stateMask & LVIS_STATEIMAGEMASK) != 0) {
        item.state = (item.state & ~static_cast<UINT>(LVIS_STATEIMAGEMASK)) |
                     INDEXTOSTATEIMAGEMASK(row.checkState + 1);
    }
}

int rowCount() {
    return static_cast<int>(listedRows.size());
}

std::string link(int row) {
    return validRow(row) ? listedRows[static_cast<std::size_t>(row)].cells.link : std::string{};
}

std::string fileName(int row) {
    return validRow(row) ? listedRows[static_cast<std::size_t>(row)].cells.fileName : std::string{};
}

int checkState(int row) {
    return validRow(row) ? listedRows[static_cast<std::size_t>(row)].checkState : -1;
}

void setEveryCheckState(int state) {
    for (ListedRow& row : listedRows) {
        row.checkState = state;
    }
    InvalidateRect(window, nullptr, TRUE);
}

void setCheckState(int row, int state) {
    if (validRow(row)) {
        listedRows[static_cast<std::size_t>(row)].checkState = state;
        redrawRow(row);
    }
}

}  // namespace lornette::resultList
