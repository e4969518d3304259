// The clipboard workers' resolver queries, taken in turns: at most kMostQueriesAtOnce under way at
// once, each on the thread of the worker that found its link. A worker that finds every turn
// taken leaves its link waiting and ends; the worker of a query that ends takes the newest
// waiting link next, so the link copied last is asked soonest and every link is asked in the
// end. The GUI thread counts the turns and keeps the waiting links; workers ask it by message,
// so nothing is locked.
#pragma once

#include <vector>

#include "common/thread_checks.h"
#include "platform/win32.h"
#include "resolver/share_link.h"

namespace lornette::queryTurns {

// A query holds its worker's thread until it ends, at its time-outs if the resolver stalls. Each
// waiting thread takes about 2 MiB of the 32-bit address space under Wine, half of it resident,
// whatever stack it reserves, and there thread starts fail past some 900 threads. Under Wine a
// query whose connection fails may hold a thread of Wine's own pool too while it ends: with the
// resolver gone in the middle of a storm, the pool grew by about three threads for every four
// queries under way. At this bound the queries' threads, theirs and the pool's, stay within about
// 450 threads, half the way to that limit, and the workers' time-outs let a storm's stalled queries
// end at some 17 a second.
inline constexpr int kMostQueriesAtOnce = 256;

// The main window's messages, sent by a worker with lParam pointing to its ShareLink. A window
// that does not know them answers 0: the worker then queries at once, and once only.
// kTakeTurnMessage: 0 when the worker may query now; 1 when its link was moved to the waiting.
inline constexpr UINT kTakeTurnMessage = WM_APP + 0x17;
// kTurnEndedMessage: 1 when the newest waiting link was moved into the worker's, for it to query
// next; 0 when none waits and the turn is given back.
inline constexpr UINT kTurnEndedMessage = WM_APP + 0x18;

// The turns as the GUI thread, the one that made the record, counts them.
struct Turns {
    int taken = 0;
    // Oldest first; the newest is taken first.
    std::vector<ShareLink> waiting;
    GuiThread guiThread;
};

// From a clipboard worker: resolves the link in a turn that `mainWindow` gives, then the waiting
// links while any wait; or leaves the link waiting when every turn is taken. A failure of any kind
// in one query ends that query alone, with no row, as a failed request does.
void resolveInTurn(HWND mainWindow, ShareLink link);

// The main window's handling of the two messages, on the GUI thread.
LRESULT onTakeTurn(Turns& turns, LPARAM link);
LRESULT onTurnEnded(Turns& turns, LPARAM link);

}  // namespace lornette::queryTurns
