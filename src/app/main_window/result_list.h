// The main window's result list: one row per downloadable file, its check box ticked for a
// download. Rows are appended from worker threads; everything else happens on the GUI thread.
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

}  // namespace lornette

namespace lornette::resultList {

// Check states as read and set: the row's state image index minus one. Any other state, a row
// without a check box or with an image of its own, counts as not ticked.
inline constexpr int kTicked = 1;
inline constexpr int kUnticked = 0;

// The main window's message that appends one row; its lParam points to a ResultRow.
inline constexpr UINT kAppendRowMessage = WM_APP + 0x15;

// The list control; none before the main window has made it.
extern HWND window;

// Makes the created list control the result list: its colours, check boxes and three columns
// (the link, only as wide as the check box; the file name; the size).
void setUp(HWND list);

// Appends the row after the list's last one and fills its columns 0, 1 and 2 with link, name and
// size, as one operation on the GUI thread, so that rows of workers running at once never mix
// their cells. From any thread; returns once the GUI thread has taken the row.
void append(const ResultRow& row);

// The main window's handling of kAppendRowMessage, on the GUI thread; 1 when the row went in.
LRESULT onAppendRowMessage(LPARAM row);

int rowCount();
std::string link(int row);
std::string fileName(int row);
int checkState(int row);
void setCheckState(int row, int state);

}  // namespace lornette::resultList
