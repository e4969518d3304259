#include "main_window/result_list.h"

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
// The row number that stands for every row when setting item states.
constexpr int kEveryRow = -1;

// Where reading a cell starts; a longer text is read again into twice the room until it fits.
constexpr std::size_t kFirstCellRoom = 4096;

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

void setCellText(int row, int column, const std::string& text) {
    LVITEMA cell{};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text.c_str());
    SendMessageA(window, LVM_SETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&cell));
}

// A text that fills the room but for its terminator may have been cut, perhaps short of a
// double-byte character that did not fit: only a text shorter than that is surely whole.
std::string cellText(int row, int column) {
    std::string room(kFirstCellRoom, '\0');
    for (;;) {
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = room.data();
        item.cchTextMax = static_cast<int>(room.size());
        SendMessageA(window, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
        const std::size_t length = std::strlen(room.c_str());
        if (length + 2 < room.size()) {
            room.resize(length);
            return room;
        }
        room.assign(room.size() * 2, '\0');
    }
}

// The row comes with its first cell: every change the list makes tells the main window, whose
// procedure chain runs for each notice, so setting that cell apart would add two notices a row.
void appendRow(const ResultRow& row) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = rowCount();
    item.iSubItem = kLinkColumn;
    item.pszText = const_cast<char*>(row.link.c_str());
    const auto index =
        static_cast<int>(SendMessageA(window, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (index < 0) {
        return;
    }
    setCellText(index, kFileNameColumn, row.fileName);
    setCellText(index, kSizeColumn, row.size);
}

// The list redraws once per batch instead of once per change, and makes room for every row
// waiting at once instead of growing row by row.
void appendBatch(const pendingRows::Batch& batch) {
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    SendMessageA(window, LVM_SETITEMCOUNT,
                 static_cast<WPARAM>(static_cast<std::size_t>(rowCount()) + batch.rows.size() +
                                     batch.rowsLeft),
                 0);
    for (const ResultRow& row : batch.rows) {
        appendRow(row);
    }
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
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
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, kExtendedStyle);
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
    const pendingRows::Batch batch = pendingRows::take(kRowsPerBatch);
    if (!batch.rows.empty()) {
        appendBatch(batch);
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

int rowCount() {
    return static_cast<int>(SendMessageA(window, LVM_GETITEMCOUNT, 0, 0));
}

std::string link(int row) {
    return cellText(row, kLinkColumn);
}

std::string fileName(int row) {
    return cellText(row, kFileNameColumn);
}

int checkState(int row) {
    const auto state = static_cast<UINT>(
        SendMessageA(window, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
    return static_cast<int>(state >> 12) - 1;
}

void setEveryCheckState(int state) {
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    setCheckState(kEveryRow, state);
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window, nullptr, TRUE);
}

void setCheckState(int row, int state) {
    LVITEMA item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(state + 1);
    SendMessageA(window, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

}  // namespace lornette::resultList
