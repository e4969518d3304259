#include "clipboard/query_turns.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "main_window/main_window.h"
#include "resolver/share_resolver.h"

namespace lornette::queryTurns {

namespace {

// GUI thread only.
struct Turns {
    int taken = 0;
    // Oldest first; the newest is taken first.
    std::vector<ShareLink> waiting;
};
Turns turns;

ShareLink& linkAt(LPARAM link) {
    return *reinterpret_cast<ShareLink*>(link);
}

// A failure inside one query, an allocation that failed among them, must not end the worker:
// it still gives its turn back or takes the next link.
void resolveAlone(const ShareLink& link) {
    try {
        resolve(link);
    } catch (...) {
    }
}

}  // namespace

void resolveInTurn(ShareLink link) {
    const auto linkParameter = reinterpret_cast<LPARAM>(&link);
    if (SendMessageA(mainWindow, kTakeTurnMessage, 0, linkParameter) != 0) {
        return;
    }
    do {
        resolveAlone(link);
    } while (SendMessageA(mainWindow, kTurnEndedMessage, 0, linkParameter) != 0);
}

LRESULT onTakeTurn(LPARAM link) {
    if (turns.taken < kMostQueriesAtOnce) {
        ++turns.taken;
        return 0;
    }
    try {
        turns.waiting.push_back(std::move(linkAt(link)));
        return 1;
    } catch (...) {
        // No room to keep it waiting: the link is asked at once, one query past the bound,
        // rather than lost.
        ++turns.taken;
        return 0;
    }
}

LRESULT onTurnEnded(LPARAM link) {
    if (turns.waiting.empty()) {
        turns.taken = std::max(turns.taken - 1, 0);
        return 0;
    }
    linkAt(link) = std::move(turns.waiting.back());
    turns.waiting.pop_back();
    return 1;
}

void startAfresh() {
    turns = Turns{};
}

}  // namespace lornette::queryTurns
