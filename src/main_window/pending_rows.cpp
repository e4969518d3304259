#include "main_window/pending_rows.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace lornette::pendingRows {

namespace {

std::size_t rowsLeft(const Page& page) {
    return page.rows.size() - page.taken;
}

Page* popFirst(Queue& queue) {
    Page* const page = queue.first;
    queue.first = page->next;
    if (queue.first == nullptr) {
        queue.last = nullptr;
    }
    queue.waitingRows -= rowsLeft(*page);
    return page;
}

// How many pages the next `rows` rows finish.
std::size_t pagesFinishedWithin(const Queue& queue, std::size_t rows) {
    std::size_t pages = 0;
    for (const Page* page = queue.first; page != nullptr && rowsLeft(*page) <= rows;
         page = page->next) {
        rows -= rowsLeft(*page);
        ++pages;
    }
    return pages;
}

void takeFrom(Queue& queue, Page& page, std::size_t count, Batch& batch) {
    const auto first = page.rows.begin() + static_cast<std::ptrdiff_t>(page.taken);
    std::move(first, first + static_cast<std::ptrdiff_t>(count), std::back_inserter(batch.rows));
    page.taken += count;
    queue.waitingRows -= count;
}

}  // namespace

bool add(Queue& queue, Page& page) noexcept {
    expectGuiThread(queue.guiThread, "pendingRows::add");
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

std::size_t rowsWaiting(const Queue& queue) {
    expectGuiThread(queue.guiThread, "pendingRows::rowsWaiting");
    return queue.waitingRows;
}

Batch take(Queue& queue, std::size_t most) {
    expectGuiThread(queue.guiThread, "pendingRows::take");
    Batch batch;
    const std::size_t count = std::min(most, queue.waitingRows);
    batch.rows.reserve(count);
    batch.finishedPages.reserve(pagesFinishedWithin(queue, count));
    // From here on nothing allocates.
    while (queue.first != nullptr && batch.rows.size() < most) {
        Page& front = *queue.first;
        takeFrom(queue, front, std::min(most - batch.rows.size(), rowsLeft(front)), batch);
        if (rowsLeft(front) == 0) {
            batch.finishedPages.push_back(popFirst(queue)->appended);
        }
    }
    return batch;
}

HANDLE dropNextPage(Queue& queue) noexcept {
    expectGuiThread(queue.guiThread, "pendingRows::dropNextPage");
    return queue.first != nullptr ? popFirst(queue)->appended : nullptr;
}

bool keepTurn(Queue& queue) {
    expectGuiThread(queue.guiThread, "pendingRows::keepTurn");
    queue.turnComing = queue.first != nullptr;
    return queue.turnComing;
}

}  // namespace lornette::pendingRows
