// Rows that workers have handed to the GUI thread and that it has yet to append: page by page in
// the order the pages came, each page's rows in its own order. Every procedure here runs on the
// GUI thread, the one that made the queue, and checks that it does.
#pragma once

#include <cstddef>
#include <vector>

#include "common/thread_checks.h"
#include "main_window/result_row.h"
#include "platform/win32.h"

namespace lornette::pendingRows {

// A page's rows, and the event the GUI thread sets once the last of them is in the list. The page
// stays with its worker, which waits for the event, so the queue keeps it where it is: taking a
// page over allocates nothing, and so cannot fail.
struct Page {
    std::vector<ResultRow> rows;
    HANDLE appended = nullptr;
    // The queue's own: the first row not yet taken, and the page that came next.
    std::size_t taken = 0;
    Page* next = nullptr;
};

struct Queue {
    Page* first = nullptr;
    Page* last = nullptr;
    std::size_t waitingRows = 0;
    bool turnComing = false;
    GuiThread guiThread;
};

// Queues the page; true when the GUI thread had no turn coming for the queue, so the caller
// gives it one.
bool add(Queue& queue, Page& page) noexcept;

// How many rows wait, in every page queued.
std::size_t rowsWaiting(const Queue& queue);

// The next rows to append, at most `most`, in order.
struct Batch {
    std::vector<ResultRow> rows;
    // The events of the pages whose last row is in this batch.
    std::vector<HANDLE> finishedPages;
};
// Throws only before it takes anything: when there is no room for the batch, every row still
// waits.
Batch take(Queue& queue, std::size_t most);

// Gives up the page the next rows would come from, with its rows not yet taken; its event, none
// when no page waits. For a page whose rows find no room in the list.
HANDLE dropNextPage(Queue& queue) noexcept;

// After a batch: true when rows still wait, and the GUI thread keeps its turn coming; false, and
// the next page added asks for a new one.
bool keepTurn(Queue& queue);

}  // namespace lornette::pendingRows
