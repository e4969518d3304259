// The main window's result list: one row per downloadable file, its check box ticked for a
// download. Rows are appended from worker threads; everything else happens on the GUI thread,
// the one that made the list's record, and checks that it does. The rows and their check states
// are kept in the record; the list control shows them (owner data).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/thread_checks.h"
#include "main_window/pending_rows.h"
#include "main_window/result_row.h"
#include "platform/win32.h"

namespace lornette::resultList {

// Check states as read and set: the row's state image index minus one. Any other state, a row
// without a check box or with an image of its own, counts as not ticked.
inline constexpr int kTicked = 1;
inline constexpr int kUnticked = 0;

// The rows the GUI thread appends in one go. Between two batches it serves whatever waits in its
// queue, the user's input and the timer's ticks among them. A batch costs a repaint of what the
// list shows, whatever its size, and a move of its rows.
inline constexpr std::size_t kRowsPerBatch = 5000;

// The main window's message that gives the GUI thread its turn to append the next batch.
inline constexpr UINT kAppendRowsMessage = WM_APP + 0x15;
// The main window's message, sent by a worker, that hands a page's rows to the GUI thread.
inline constexpr UINT kHandOverRowsMessage = WM_APP + 0x16;

// A row as the list shows it: its cells and its check state.
struct ListedRow {
    ResultRow cells;
    int checkState = kUnticked;
};

// The result list of one main window. The list is an owner-data one: the rows live here, the
// list knows only how many there are and asks for the cells and check boxes it shows. A big share
// then costs the list nothing per row.
struct ResultList {
    // The list control and the main window it lies in; none before the main window has made it.
    HWND control = nullptr;
    HWND mainWindow = nullptr;
    std::vector<ListedRow> rows;
    // The pages handed over and not yet appended.
    pendingRows::Queue pending;
    GuiThread guiThread;
};

// Makes the created list control, an owner-data one, of `mainWindow` the result list, with no
// rows: its colours, check boxes and three columns (the link, only as wide as the check box; the
// file name; the size).
void setUp(ResultList& list, HWND control, HWND mainWindow);

// Appends the rows after the list's last one, in order, each with its columns 0, 1 and 2 filled
// with link, name and size in the same operation, so that rows of workers running at once never
// mix their cells. The GUI thread takes the page over at once and appends it in batches after the
// pages handed over before it. From a thread other than the one of `mainWindow`, the GUI thread;
// returns once the last row is in.
void append(HWND mainWindow, std::vector<ResultRow> rows);

// The main window's handling of kHandOverRowsMessage: queues the page its lParam points to; 1.
LRESULT onHandOverRows(ResultList& list, LPARAM page);

// The GUI thread's turn to append a batch: the main window's kAppendRowsMessage and its timer
// kAppendRowsTimerId.
void onAppendRowsTurn(ResultList& list);

// The main window's handling of the list's notices: its requests for the cells and check boxes
// it shows and for a hovered row's info tip (the row's whole file name and its link, one a
// line), and the user's ticks: every press on a row's check box, a double click's second one
// included, or the space bar ticks or unticks that row or the focused one.
LRESULT onNotify(ResultList& list, NMHDR& notice);
// Fills in what an owner-data list asks of a row: the column's text, cut to the room given, and
// the row's check box as its state image.
void answerDisplayRequest(const ResultList& list, LVITEMA& item);

// Stops the list redrawing itself after changes, for the rest of its life.
void stopRedrawing(const ResultList& list);

int rowCount(const ResultList& list);
std::string link(const ResultList& list, int row);
std::string fileName(const ResultList& list, int row);
int checkState(const ResultList& list, int row);
void setCheckState(ResultList& list, int row, int state);
// The same state for every row, with one redraw.
void setEveryCheckState(ResultList& list, int state);

}  // namespace lornette::resultList
