#include "main_window/result_list.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "common/cp936_bytes.h"
#include "common/program_texts.h"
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
    {programTexts::kFileNameColumn, 200, LVCFMT_LEFT},
    {programTexts::kSizeColumn, 75, LVCFMT_CENTER},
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

// Room in the list for every row that waits, or at least for the next batch of them.
void makeRoomForWaitingRows() {
    const std::size_t waiting = pendingRows::rowsWaiting();
    try {
        listedRows.reserve(listedRows.size() + waiting);
    } catch (...) {
        listedRows.reserve(listedRows.size() + std::min(waiting, kRowsPerBatch));
    }
}

// The list repaints only what the new rows change of what it shows, and at once. The room for
// the rows was made before they left the queue: nothing here allocates.
void appendBatch(std::vector<ResultRow>& rows) {
    for (ResultRow& row : rows) {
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

// A text on one line of a tip: the page's control characters, line breaks among them, as spaces,
// so that a name cannot pass itself off as the link below it.
std::string tipLine(const std::string& text) {
    std::string line = text;
    std::replace_if(
        line.begin(), line.end(),
        [](char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F; }, ' ');
    return line;
}

// How many of the text's first bytes fit in `room` bytes without cutting a double-byte character.
std::size_t wholeCharactersLength(const std::string& text, std::size_t room) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t bytes =
            cp936::isWindowsLeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
        if (at + bytes > room) {
            break;
        }
        at += bytes;
    }
    return at;
}

// The tip of a hovered row: its whole file name on the first line, its link on the second, in
// place of the row's own text that the list may offer. What the room cannot take goes from the
// end, so the link is cut before the name.
void answerInfoTipRequest(NMLVGETINFOTIPA& request) {
    if (!validRow(request.iItem) || request.pszText == nullptr || request.cchTextMax <= 0) {
        return;
    }
    const ResultRow& cells = listedRows[static_cast<std::size_t>(request.iItem)].cells;
    const std::string tip = tipLine(cells.fileName) + "\r\n" + tipLine(cells.link);
    const std::size_t length =
        wholeCharactersLength(tip, static_cast<std::size_t>(request.cchTextMax) - 1);
    std::memcpy(request.pszText, tip.data(), length);
    request.pszText[length] = '\0';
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
    // Sent, not posted: the page stays on this stack, in the GUI thread's queue, until its last
    // row is in.
    if (SendMessageA(mainWindow, kHandOverRowsMessage, 0, reinterpret_cast<LPARAM>(&page)) != 0) {
        WaitForSingleObject(appended.get(), INFINITE);
    }
}

LRESULT onHandOverRows(LPARAM pagePointer) {
    if (pendingRows::add(*reinterpret_cast<pendingRows::Page*>(pagePointer))) {
        giveNextTurn();
    }
    return 1;
}

void onAppendRowsTurn() {
    KillTimer(mainWindow, kAppendRowsTimerId);
    pendingRows::Batch batch;
    try {
        makeRoomForWaitingRows();
        batch = pendingRows::take(kRowsPerBatch);
    } catch (...) {
        // No room in the list for the next rows: the page they come from is lost, and only that
        // page; its worker goes on. Nothing leaves a window procedure.
        if (const HANDLE lost = pendingRows::dropNextPage()) {
            SetEvent(lost);
        }
    }
    if (!batch.rows.empty()) {
        appendBatch(batch.rows);
    }
    for (HANDLE page : batch.finishedPages) {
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
    } else if (notice.code == static_cast<UINT>(LVN_GETINFOTIPA)) {
        answerInfoTipRequest(reinterpret_cast<NMLVGETINFOTIPA&>(notice));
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
