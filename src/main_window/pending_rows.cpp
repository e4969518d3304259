#include "main_window/pending_rows.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace lornette::pendingRows {

namespace {

struct Queue {
    Page* first = nullptr;
    Page* last = nullptr;
    std::size_t waitingRows = 0;
    bool turnComing = false;
};
Queue queue;

std::size_t rowsLeft(const Page& page) {
    return page.rows.size() - page.taken;
}

Page* popFirst() {
    Page* const page = queue.first;
    queue.first = page->next;
    if (queue.first == nullptr) {
        queue.last = nullptr;
    }
    queue.waitingRows -= rowsLeft(*page);
    return page;
}

// How many pages the next `rows` rows finish.
std::size_t pagesFinishedWithin(std::size_t rows) {
    std::size_t pages = 0;
    for (const Page* page = queue.first; page != nullptr && rowsLeft(*page) <= rows;
         page = page->next) {
        rows -= rowsLeft(*page);
        ++pages;
    }
    return pages;
}

void takeFrom(Page& page, std::size_t count, Batch& batch) {
    const auto first = page.rows.begin() + static_cast<std::ptrdiff_t>(page.taken);
    std::move(first, first + static_cast<std::ptrdiff_t>(count), std::back_inserter(batch.rows));
    page.taken += count;
    queue.waitingRows -= count;
}

}  // namespace

bool add(Page& page) noexcept {
    page.taken = 0;
    page.next = nullptr;
    if (queue.last != nullptr) {
        queue.last->next = &page;
    } else {
        queue.first = &page;
    }
    queue.last = &page;
    queue.waitingRows += page.rows.size();
    return !std::exchange(queue.turnComing, true);
}

std::size_t rowsWaiting() {
    return queue.waitingRows;
}

Batch take(std::size_t most) {
    Batch batch;
    const std::size_t count = std::min(most, queue.waitingRows);
    batch.rows.reserve(count);
    batch.finishedPages.reserve(pagesFinishedWithin(count));
    // From here on nothing allocates.
    while (queue.first != nullptr && batch.rows.size() < most) {
        Page& front = *queue.first;
        takeFrom(front, std::min(most - batch.rows.size(), rowsLeft(front)), batch);
        if (rowsLeft(front) == 0) {
            batch.finishedPages.push_back(popFirst()->appended);
        }
    }
    return batch;
}

HANDLE dropNextPage() noexcept {
    return queue.first != nullptr ? popFirst()->appended : nullptr;
}

bool keepTurn() {
    queue.turnComing = queue.first != nullptr;
    return queue.turnComing;
}

void startAfresh() {
    queue = Queue{};
}

}  // namespace lornette::pendingRows
