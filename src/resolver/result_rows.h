// Rows of the main window's result list, appended from worker threads. Each row is appended and
// filled as one operation on the GUI thread, so that rows of workers running at once never mix
// their cells.
#pragma once

#include <string>

#include "platform/win32.h"

namespace lornette {

// One downloadable file: the three cells of its result-list row.
struct ResultRow {
    std::string link;
    std::string fileName;
    std::string size;
};

// The main window's message that appends one row; its lParam points to a ResultRow.
inline constexpr UINT kAppendResultRowMessage = WM_APP + 0x15;

// Appends the row after the list's last one and fills its columns 0, 1 and 2 with link, name and
// size; from any thread, through the main window's thread.
void appendResultRow(const ResultRow& row);

// The main window's handling of kAppendResultRowMessage, on the GUI thread.
LRESULT onAppendResultRow(LPARAM row);

}  // namespace lornette
