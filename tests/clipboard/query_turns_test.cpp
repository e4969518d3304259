// The GUI thread's side of the queries' turns, called as the main window calls it: a link that
// finds every turn taken and no room to wait is asked at once rather than lost.
#include "clipboard/query_turns.h"

#include <gtest/gtest.h>

#include <string>

#include "support/allocation_bound.h"

namespace {

namespace queryTurns = lornette::queryTurns;
using lornette::ShareLink;

LPARAM parameter(ShareLink& link) {
    return reinterpret_cast<LPARAM>(&link);
}

TEST(QueryTurns, ALinkWithNoRoomToWaitIsAskedAtOnceRatherThanLost) {
    queryTurns::Turns turns;
    for (int turn = 1; turn <= queryTurns::kMostQueriesAtOnce; ++turn) {
        ShareLink link{"1Asked" + std::to_string(turn), ""};
        ASSERT_EQ(queryTurns::onTakeTurn(turns, parameter(link)), 0);
    }
    // Sixteen links wait, as many as the room made for them holds.
    constexpr int kWaiting = 16;
    for (int waiting = 1; waiting <= kWaiting; ++waiting) {
        ShareLink link{"1Waiting" + std::to_string(waiting), ""};
        ASSERT_EQ(queryTurns::onTakeTurn(turns, parameter(link)), 1);
        EXPECT_TRUE(link.shareId.empty()) << "the link was moved to the waiting";
    }

    // The room for a seventeenth cannot be had: the link is asked now, one past the bound.
    test_support::boundThisThreadsAllocations(kWaiting * sizeof(ShareLink) + 1);
    ShareLink pressed{"1NoRoom", "ab12"};
    const LRESULT waits = queryTurns::onTakeTurn(turns, parameter(pressed));
    test_support::boundThisThreadsAllocations(0);
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(pressed.shareId, "1NoRoom");
    EXPECT_EQ(pressed.extractionCode, "ab12");

    // Every waiting link still comes, the newest first, and then every turn is given back: one
    // more than the bound.
    for (int waiting = kWaiting; waiting >= 1; --waiting) {
        ShareLink next;
        ASSERT_EQ(queryTurns::onTurnEnded(turns, parameter(next)), 1);
        EXPECT_EQ(next.shareId, "1Waiting" + std::to_string(waiting));
    }
    for (int turn = 1; turn <= queryTurns::kMostQueriesAtOnce + 1; ++turn) {
        ShareLink next;
        ASSERT_EQ(queryTurns::onTurnEnded(turns, parameter(next)), 0) << "turn " << turn;
    }
    ShareLink fresh{"1Fresh", ""};
    EXPECT_EQ(queryTurns::onTakeTurn(turns, parameter(fresh)), 0);
}

}  // namespace
