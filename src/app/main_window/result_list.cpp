#include "app/main_window/result_list.h"

#include <vector>

#include "app/main_window/main_window.h"

namespace lornette::resultList {

HWND window = nullptr;

namespace {

constexpr int kLinkColumn = 0;
constexpr int kFileNameColumn = 1;
constexpr int kSizeColumn = 2;

// Longer texts are cut when read; no link or file name of the resolver comes near it.
constexpr int kLongestCellText = 4096;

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

std::string cellText(int row, int column) {
    std::vector<char> text(kLongestCellText + 1, '\0');
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = kLongestCellText + 1;
    SendMessageA(window, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return text.data();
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

void append(const ResultRow& row) {
    // Sent, not posted: the row lives on the caller's stack until the GUI thread has taken it.
    SendMessageA(mainWindow, kAppendRowMessage, 0, reinterpret_cast<LPARAM>(&row));
}

LRESULT onAppendRowMessage(LPARAM rowPointer) {
    const ResultRow& row = *reinterpret_cast<const ResultRow*>(rowPointer);
    LVITEMA item{};
    item.iItem = rowCount();
    const auto index =
        static_cast<int>(SendMessageA(window, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (index < 0) {
        return 0;
    }
    setCellText(index, kLinkColumn, row.link);
    setCellText(index, kFileNameColumn, row.fileName);
    setCellText(index, kSizeColumn, row.size);
    return 1;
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

void setCheckState(int row, int state) {
    LVITEMA item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(state + 1);
    SendMessageA(window, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

}  // namespace lornette::resultList
