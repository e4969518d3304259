// The thread rules fail at once when broken: a GUI-only procedure called from another thread, or
// the hand-over of rows called on the GUI thread, which would otherwise wait for ever for a turn
// only that thread can give.
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "clipboard/clipboard_watcher.h"
#include "clipboard/query_turns.h"
#include "common/thread_checks.h"
#include "main_window/pending_rows.h"
#include "main_window/result_list.h"
#include "program_fixture.h"
#include "resolver/share_resolver.h"

namespace {

static_assert(lornette::kThreadChecks, "the tests run with the thread rules checked");

namespace resultList = lornette::resultList;
using lornette::ResultRow;
using lornette::ShareLink;

LRESULT CALLBACK plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// Records made on the test's thread, which is their GUI thread.
struct GuiRecords {
    resultList::ResultList list;
    lornette::pendingRows::Queue queue;
    lornette::queryTurns::Turns turns;
    lornette::clipboardWatcher::Watcher watcher;
};

struct GuiOnlyCase {
    const char* name;
    const char* procedure;
    std::function<void(GuiRecords&)> call;
};

const std::vector<GuiOnlyCase>& guiOnlyCases() {
    static const std::vector<GuiOnlyCase> cases{
        {"RowCount", "resultList::rowCount", [](GuiRecords& r) { resultList::rowCount(r.list); }},
        {"SetCheckState", "resultList::setCheckState",
         [](GuiRecords& r) { resultList::setCheckState(r.list, 0, resultList::kTicked); }},
        {"AppendRowsTurn", "resultList::onAppendRowsTurn",
         [](GuiRecords& r) { resultList::onAppendRowsTurn(r.list); }},
        {"QueueTake", "pendingRows::take",
         [](GuiRecords& r) { lornette::pendingRows::take(r.queue, 1); }},
        {"TakeTurn", "queryTurns::onTakeTurn",
         [](GuiRecords& r) {
             ShareLink link{"1Link", ""};
             lornette::queryTurns::onTakeTurn(r.turns, reinterpret_cast<LPARAM>(&link));
         }},
        {"StartWaitingWorker", "clipboardWatcher::startWaitingWorker",
         [](GuiRecords& r) { lornette::clipboardWatcher::startWaitingWorker(r.watcher); }},
    };
    return cases;
}

class ThreadRulesDeathTest : public test_support::EmulatedDesktopTest,
                             public ::testing::WithParamInterface<GuiOnlyCase> {
  protected:
    void SetUp() override {
        // The desktop runs threads of its own: the child process starts afresh.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EmulatedDesktopTest::SetUp();
    }
};

TEST_P(ThreadRulesDeathTest, AGuiOnlyProcedureCalledFromAnotherThreadEndsTheProcess) {
    GuiRecords records;
    EXPECT_DEATH(std::thread([&] { GetParam().call(records); }).join(),
                 std::string("thread rule broken: ") + GetParam().procedure +
                     " runs on the GUI thread only");
}

INSTANTIATE_TEST_SUITE_P(Procedures, ThreadRulesDeathTest, ::testing::ValuesIn(guiOnlyCases()),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ThreadRulesDeathTest, AGuiOnlyProcedureOnItsOwnThreadPasses) {
    GuiRecords records;
    EXPECT_EQ(resultList::rowCount(records.list), 0);
    ShareLink link{"1Link", ""};
    EXPECT_EQ(lornette::queryTurns::onTakeTurn(records.turns, reinterpret_cast<LPARAM>(&link)), 0);
}

TEST_F(ThreadRulesDeathTest, HandingRowsOverOnTheWindowsOwnThreadEndsTheProcess) {
    test_support::registerClass("PlainWindow", plainWindowProc);
    const HWND window = test_support::createTopLevel("PlainWindow", "");
    EXPECT_DEATH(resultList::append(window, {{"http://a/1", "1.zip", "1 KB"}}),
                 "thread rule broken: resultList::append never runs on the GUI thread");
    EXPECT_DEATH(lornette::resolve(window, ShareLink{"1Link", ""}),
                 "thread rule broken: resolve never runs on the GUI thread");
}

// On the real program: its GUI thread handing rows to itself ends it at once.
class ProgramThreadRulesDeathTest : public test_support::ProgramTest {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ProgramTest::SetUp();
    }
};

TEST_F(ProgramThreadRulesDeathTest, TheProgramsGuiThreadHandingRowsToItselfEndsTheProcess) {
    startQuietly();
    const HWND main = mainWindow();
    EXPECT_DEATH(
        emu::control::runOnThreadOf(main,
                                    [main] {
                                        resultList::append(main, {{"http://a/1", "1.zip", "1 KB"}});
                                    }),
        "thread rule broken: resultList::append never runs on the GUI thread");
    EXPECT_TRUE(running()) << "in this process, the rule held";
}

}  // namespace
