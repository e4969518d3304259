#include "main_window/pending_rows.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <utility>

namespace lornette::pendingRows {

namespace {

struct QueuedPage {
    Page page;
    std::size_t next = 0;  // the first row not yet taken
};

std::deque<QueuedPage> pages;
std::size_t waitingRows = 0;
bool turnComing = false;

void takeFrom(QueuedPage& queued, std::size_t count, Batch& batch) {
    auto& rows = queued.page.rows;
    const auto first = rows.begin() + static_cast<std::ptrdiff_t>(queued.next);
    std::move(first, first + static_cast<std::ptrdiff_t>(count), std::back_inserter(batch.rows));
    queued.next += count;
    waitingRows -= count;
}

}  // namespace

bool add(Page page) {
    waitingRows += page.rows.size();
    pages.push_back({std::move(page), 0});
    return !std::exchange(turnComing, true);
}

Batch take(std::size_t most) {
    Batch batch;
    while (!pages.empty() && batch.rows.size() < most) {
        QueuedPage& front = pages.front();
        const std::size_t count =
            std::min(most - batch.rows.size(), front.page.rows.size() - front.next);
        takeFrom(front, count, batch);
        if (front.next == front.page.rows.size()) {
            batch.finishedPages.push_back(front.page.appended);
            pages.pop_front();
        }
    }
    batch.rowsLeft = waitingRows;
    return batch;
}

bool keepTurn() {
    turnComing = !pages.empty();
    return turnComing;
}

void startAfresh() {
    pages.clear();
    waitingRows = 0;
    turnComing = false;
}

}  // namespace lornette::pendingRows
