// Rows that workers have handed to the GUI thread and that it has yet to append: page by page in
// the order the pages came, each page's rows in its own order. GUI thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "main_window/result_list.h"
#include "platform/win32.h"

namespace lornette::pendingRows {

// A page's rows, and the event the GUI thread sets once the last of them is in the list.
struct Page {
    std::vector<ResultRow> rows;
    HANDLE appended = nullptr;
};

// Queues the page; true when the GUI thread had no turn coming for the queue, so the caller
// gives it one.
bool add(Page page);

// The next rows to append, at most `most`, in order.
struct Batch {
    std::vector<ResultRow> rows;
    // The events of the pages whose last row is in this batch.
    std::vector<HANDLE> finishedPages;
    // How many rows still wait after this batch.
    std::size_t rowsLeft = 0;
};
Batch take(std::size_t most);

// After a batch: true when rows still wait, and the GUI thread keeps its turn coming; false, and
// the next page added asks for a new one.
bool keepTurn();

// Nothing waiting and no turn coming, as in a fresh process; what waited is forgotten without a
// word to its workers, whose process is gone.
void startAfresh();

}  // namespace lornette::pendingRows
