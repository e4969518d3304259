#include "main_window/result_list.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "common/cp936_bytes.h"
#include "common/program_texts.h"
#include "main_window/main_window.h"
#include "platform/handle_owners.h"

namespace lornette::resultList {

namespace {

constexpr int kLinkColumn = 0;
constexpr int kFileNameColumn = 1;
constexpr int kSizeColumn = 2;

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

bool validRow(const ResultList& list, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < list.rows.size();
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
void makeRoomForWaitingRows(ResultList& list) {
    const std::size_t waiting = pendingRows::rowsWaiting(list.pending);
    try {
        list.rows.reserve(list.rows.size() + waiting);
    } catch (...) {
        list.rows.reserve(list.rows.size() + std::min(waiting, kRowsPerBatch));
    }
}

// The list repaints only what the new rows change of what it shows, and at once. The room for
// the rows was made before they left the queue: nothing here allocates.
void appendBatch(ResultList& list, std::vector<ResultRow>& rows) {
    for (ResultRow& row : rows) {
        list.rows.push_back({std::move(row), kUnticked});
    }
    SendMessageA(list.control, LVM_SETITEMCOUNT, static_cast<WPARAM>(list.rows.size()),
                 LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    UpdateWindow(list.control);
}

void redrawRow(const ResultList& list, int row) {
    SendMessageA(list.control, LVM_REDRAWITEMS, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
}

// The list keeps no check states, so it leaves the user's ticks to us.
void flipCheckState(ResultList& list, int row) {
    setCheckState(list, row, checkState(list, row) == kTicked ? kUnticked : kTicked);
}

// A press on a row's check box: a click's, or a double click's second press, which the list
// reports as a double click and not as a click. Each press flips the box, as a check box button's
// presses do.
void onClick(ResultList& list, const NMITEMACTIVATE& click) {
    LVHITTESTINFO hit{};
    hit.pt = click.ptAction;
    const auto row = static_cast<int>(
        SendMessageA(list.control, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // On the box alone: a list that selects whole rows reports a point anywhere on the row as on
    // the whole item, the box's flag among the others.
    if ((hit.flags & LVHT_ONITEM) == LVHT_ONITEMSTATEICON) {
        flipCheckState(list, row);
    }
}

// The space bar on the focused row.
void onKeyDown(ResultList& list, const NMLVKEYDOWN& key) {
    if (key.wVKey == VK_SPACE) {
        flipCheckState(list, static_cast<int>(SendMessageA(list.control, LVM_GETNEXTITEM,
                                                           static_cast<WPARAM>(-1), LVNI_FOCUSED)));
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
void answerInfoTipRequest(const ResultList& list, NMLVGETINFOTIPA& request) {
    if (!validRow(list, request.iItem) || request.pszText == nullptr || request.cchTextMax <= 0) {
        return;
    }
    const ResultRow& cells = list.rows[static_cast<std::size_t>(request.iItem)].cells;
    const std::string tip = tipLine(cells.fileName) + "\r\n" + tipLine(cells.link);
    const std::size_t length =
        wholeCharactersLength(tip, static_cast<std::size_t>(request.cchTextMax) - 1);
    std::memcpy(request.pszText, tip.data(), length);
    request.pszText[length] = '\0';
}

// Posted messages come before input, paint and timer ticks, so a turn posted while any of those
// waits would keep them waiting; then the turn comes as a timer tick, after all of them.
void giveNextTurn(const ResultList& list) {
    if (HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT | QS_TIMER)) != 0) {
        SetTimer(list.mainWindow, kAppendRowsTimerId, USER_TIMER_MINIMUM, nullptr);
    } else {
        PostMessageA(list.mainWindow, kAppendRowsMessage, 0, 0);
    }
}

}  // namespace

void setUp(ResultList& list, HWND control, HWND mainWindow) {
    expectGuiThread(list.guiThread, "resultList::setUp");
    list.control = control;
    list.mainWindow = mainWindow;
    list.rows.clear();
    SendMessageA(control, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, kExtendedStyle);
    // The list asks for each row's check box as it asks for its cells.
    SendMessageA(control, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
    SendMessageA(control, LVM_SETTEXTCOLOR, 0, kBlack);
    SendMessageA(control, LVM_SETTEXTBKCOLOR, 0, kWhite);
    SendMessageA(control, LVM_SETBKCOLOR, 0, kWhite);
    int index = 0;
    for (const Column& column : kColumns) {
        LVCOLUMNA definition{};
        definition.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        definition.fmt = column.format;
        definition.cx = column.width;
        definition.pszText = const_cast<char*>(column.title);
        SendMessageA(control, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index++),
                     reinterpret_cast<LPARAM>(&definition));
    }
}

void append(HWND mainWindow, std::vector<ResultRow> rows) {
    expectOffThreadOf(mainWindow, "resultList::append");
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

LRESULT onHandOverRows(ResultList& list, LPARAM pagePointer) {
    expectGuiThread(list.guiThread, "resultList::onHandOverRows");
    if (pendingRows::add(list.pending, *reinterpret_cast<pendingRows::Page*>(pagePointer))) {
        giveNextTurn(list);
    }
    return 1;
}

void onAppendRowsTurn(ResultList& list) {
    expectGuiThread(list.guiThread, "resultList::onAppendRowsTurn");
    KillTimer(list.mainWindow, kAppendRowsTimerId);
    pendingRows::Batch batch;
    try {
        makeRoomForWaitingRows(list);
        batch = pendingRows::take(list.pending, kRowsPerBatch);
    } catch (...) {
        // No room in the list for the next rows: the page they come from is lost, and only that
        // page; its worker goes on. Nothing leaves a window procedure.
        if (const HANDLE lost = pendingRows::dropNextPage(list.pending)) {
            SetEvent(lost);
        }
    }
    if (!batch.rows.empty()) {
        appendBatch(list, batch.rows);
    }
    for (HANDLE page : batch.finishedPages) {
        SetEvent(page);
    }
    if (pendingRows::keepTurn(list.pending)) {
        giveNextTurn(list);
    }
}

void stopRedrawing(const ResultList& list) {
    expectGuiThread(list.guiThread, "resultList::stopRedrawing");
    SendMessageA(list.control, WM_SETREDRAW, FALSE, 0);
}

LRESULT onNotify(ResultList& list, NMHDR& notice) {
    expectGuiThread(list.guiThread, "resultList::onNotify");
    if (notice.code == static_cast<UINT>(LVN_GETDISPINFOA)) {
        answerDisplayRequest(list, reinterpret_cast<NMLVDISPINFOA&>(notice).item);
    } else if (notice.code == static_cast<UINT>(NM_CLICK) ||
               notice.code == static_cast<UINT>(NM_DBLCLK)) {
        onClick(list, reinterpret_cast<const NMITEMACTIVATE&>(notice));
    } else if (notice.code == static_cast<UINT>(LVN_KEYDOWN)) {
        onKeyDown(list, reinterpret_cast<const NMLVKEYDOWN&>(notice));
    } else if (notice.code == static_cast<UINT>(LVN_GETINFOTIPA)) {
        answerInfoTipRequest(list, reinterpret_cast<NMLVGETINFOTIPA&>(notice));
    }
    return 0;
}

void answerDisplayRequest(const ResultList& list, LVITEMA& item) {
    if (!validRow(list, item.iItem)) {
        return;
    }
    const ListedRow& row = list.rows[static_cast<std::size_t>(item.iItem)];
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

int rowCount(const ResultList& list) {
    expectGuiThread(list.guiThread, "resultList::rowCount");
    return static_cast<int>(list.rows.size());
}

std::string link(const ResultList& list, int row) {
    expectGuiThread(list.guiThread, "resultList::link");
    return validRow(list, row) ? list.rows[static_cast<std::size_t>(row)].cells.link
                               : std::string{};
}

std::string fileName(const ResultList& list, int row) {
    expectGuiThread(list.guiThread, "resultList::fileName");
    return validRow(list, row) ? list.rows[static_cast<std::size_t>(row)].cells.fileName
                               : std::string{};
}

int checkState(const ResultList& list, int row) {
    expectGuiThread(list.guiThread, "resultList::checkState");
    return validRow(list, row) ? list.rows[static_cast<std::size_t>(row)].checkState : -1;
}

void setEveryCheckState(ResultList& list, int state) {
    expectGuiThread(list.guiThread, "resultList::setEveryCheckState");
    for (ListedRow& row : list.rows) {
        row.checkState = state;
    }
    InvalidateRect(list.control, nullptr, TRUE);
}

void setCheckState(ResultList& list, int row, int state) {
    expectGuiThread(list.guiThread, "resultList::setCheckState");
    if (validRow(list, row)) {
        list.rows[static_cast<std::size_t>(row)].checkState = state;
        redrawRow(list, row);
    }
}

}  // namespace lornette::resultList
