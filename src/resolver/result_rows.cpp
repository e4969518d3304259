#include "resolver/result_rows.h"

#include "app/program_state.h"

namespace lornette {

namespace {

void setCellText(HWND list, int row, int column, const std::string& text) {
    LVITEMA cell{};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

}  // namespace

void appendResultRow(const ResultRow& row) {
    // Sent, not posted: the row lives on the worker's stack until the GUI thread has taken it.
    SendMessageA(mainWindow, kAppendResultRowMessage, 0, reinterpret_cast<LPARAM>(&row));
}

LRESULT onAppendResultRow(LPARAM rowPointer) {
    const ResultRow& row = *reinterpret_cast<const ResultRow*>(rowPointer);
    LVITEMA item{};
    item.iItem = static_cast<int>(SendMessageA(resultList, LVM_GETITEMCOUNT, 0, 0));
    const auto index = static_cast<int>(
        SendMessageA(resultList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (index < 0) {
        return 0;
    }
    setCellText(resultList, index, 0, row.link);
    setCellText(resultList, index, 1, row.fileName);
    setCellText(resultList, index, 2, row.size);
    return 1;
}

}  // namespace lornette
