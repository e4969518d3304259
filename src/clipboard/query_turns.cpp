#include "clipboard/query_turns.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "resolver/share_resolver.h"

namespace lornette::queryTurns {

namespace {

ShareLink& linkAt(LPARAM link) {
    return *reinterpret_cast<ShareLink*>(link);
}

// A failure inside one query, an allocation that failed among them, must not end the worker:
// it still gives its turn back or takes the next link.
void resolveAlone(HWND mainWindow, const ShareLink& link) {
    try {
        resolve(mainWindow, link);
    } catch (...) {
    }
}

}  // namespace

void resolveInTurn(HWND mainWindow, ShareLink link) {
    expectOffThreadOf(mainWindow, "queryTurns::resolveInTurn");
    const auto linkParameter = reinterpret_cast<LPARAM>(&link);
    if (SendMessageA(mainWindow, kTakeTurnMessage, 0, linkParameter) != 0) {
        return;
    }
    do {
        resolveAlone(mainWindow, link);
    } while (SendMessageA(mainWindow, kTurnEndedMessage, 0, linkParameter) != 0);
}

LRESULT onTakeTurn(Turns& turns, LPARAM link) {
    expectGuiThread(turns.guiThread, "queryTurns::onTakeTurn");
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

LRESULT onTurnEnded(Turns& turns, LPARAM link) {
    expectGuiThread(turns.guiThread, "queryTurns::onTurnEnded");
    if (turns.waiting.empty()) {
        turns.taken = std::max(turns.taken - 1, 0);
        return 0;
    }
    linkAt(link) = std::move(turns.waiting.back());
    turns.waiting.pop_back();
    return 1;
}

}  // namespace lornette::queryTurns
