// The result list filled by workers on the real program: pages go in batch by batch and end as
// row-by-row appends would leave them, and the user is served between two batches.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "main_window/main_window.h"
#include "main_window/result_list.h"
#include "program_fixture.h"

namespace {

using namespace std::chrono_literals;
using emu::control::TrayClick;
using lornette::ResultRow;
using lornette::resultList::kRowsPerBatch;
using test_support::cp936;
using test_support::ProgramTest;

using Cells = std::vector<std::string>;

std::vector<ResultRow> page(const std::string& tag, std::size_t count) {
    std::vector<ResultRow> rows;
    for (std::size_t row = 0; row < count; ++row) {
        const std::string number = std::to_string(row);
        rows.push_back(
            {"http://f/" + tag + "/" + number, tag + "-" + number + ".txt", number + " KB"});
    }
    return rows;
}

std::vector<Cells> cellsOf(const std::vector<ResultRow>& rows) {
    std::vector<Cells> cells;
    for (const ResultRow& row : rows) {
        cells.push_back({row.link, row.fileName, row.size});
    }
    return cells;
}

std::size_t batchesFor(std::size_t rows) {
    return (rows + kRowsPerBatch - 1) / kRowsPerBatch;
}

class ResultListTest : public ProgramTest {
  protected:
    // The desktop's time stands still: the program's one-second timer cannot fall due while the
    // GUI thread is held, where its tick would turn a posted turn into a timed one.
    void SetUp() override {
        ProgramTest::SetUp();
        emu::control::useManualClock();
        startQuietly();
        clickTray(TrayClick::Left);
        ASSERT_TRUE(IsWindowVisible(mainWindow()));
    }

    // Each row's cells as the list holds them (code page 936).
    std::vector<Cells> listCells() const {
        std::vector<Cells> cells;
        for (const auto& row : emu::control::listRows(resultList())) {
            cells.push_back(row.texts);
        }
        return cells;
    }

    // Hands the page over from a worker thread of the program, as the resolver does, and
    // returns once its rows are in.
    void append(const std::vector<ResultRow>& rows) const {
        auto done = startProgramThread(
            [&, main = mainWindow()] { lornette::resultList::append(main, rows); });
        ASSERT_TRUE(finishes(done));
    }
    // On a thread of the program: a worker that hands the page over, ready once its rows are in.
    static std::future<void> startWorker(HWND main, std::vector<ResultRow> rows) {
        return startThreadHere(
            [main, rows = std::move(rows)] { lornette::resultList::append(main, rows); });
    }

    // Keeps the GUI thread busy, as a long handler would, until release() is called; `first`
    // runs on it before.
    void holdGuiThread(const std::function<void()>& first = [] {}) {
        std::promise<void> entered;
        holder_ = std::thread([this, &entered, &first] {
            emu::control::runOnThreadOf(mainWindow(), [this, &entered, &first] {
                first();
                entered.set_value();
                std::unique_lock lock(mutex_);
                released_.wait(lock, [this] { return released; });
            });
        });
        entered.get_future().wait();
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            released = true;
        }
        released_.notify_all();
        holder_.join();
    }

    // On the GUI thread: carries out what workers send it until the turn to append is posted.
    // The turn is posted only while no input, paint or timer tick waits, which the held thread
    // states first. The wait wakes for a posted message as well: the last worker's turn may be
    // posted after the check, with nothing sent after it.
    static void takeHandOversUntilTurnPosted(HWND main) {
        ASSERT_EQ(HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT | QS_TIMER)), 0)
            << "something waits beside the turn";
        MSG turn{};
        while (!PeekMessageA(&turn, main, lornette::resultList::kAppendRowsMessage,
                             lornette::resultList::kAppendRowsMessage, PM_NOREMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_SENDMESSAGE | QS_POSTMESSAGE);
        }
    }
    static bool isTurn(const emu::control::RecordedMessage& message) {
        return message.message == lornette::resultList::kAppendRowsMessage ||
               (message.message == WM_TIMER && message.wParam == lornette::kAppendRowsTimerId);
    }

    void TearDown() override {
        if (holder_.joinable()) {
            release();
        }
        ProgramTest::TearDown();
    }

    bool released = false;

  private:
    std::thread holder_;
    std::mutex mutex_;
    std::condition_variable released_;
};

// --- The rows as they end up ---------------------------------------------------------------------

struct BatchedPageCase {
    const char* name;
    std::size_t rows;
};

void PrintTo(const BatchedPageCase& c, std::ostream* out) {
    *out << c.name;
}

class PageTest : public ResultListTest, public ::testing::WithParamInterface<BatchedPageCase> {};

TEST_P(PageTest, EndsAsRowByRowAppendsWouldWithOneRepaintPerBatch) {
    const auto rows = page("p", GetParam().rows);
    append(rows);
    EXPECT_EQ(listCells(), cellsOf(rows));
    const auto list = emu::control::listView(resultList());
    EXPECT_EQ(static_cast<std::size_t>(list->paints), batchesFor(rows.size()));
    EXPECT_TRUE(list->redraw) << "the list redraws after changes again";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageTest,
    ::testing::Values(BatchedPageCase{"OneRow", 1}, BatchedPageCase{"OneBatch", kRowsPerBatch},
                      BatchedPageCase{"OneBatchAndARow", kRowsPerBatch + 1},
                      BatchedPageCase{"TwoAndAHalfBatches", kRowsPerBatch * 5 / 2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Every notice the list gives runs the main window's whole procedure chain, whose tray part reads
// the window's properties each time. A row costs no notice of its own: the list asks only for
// the rows it shows when it repaints, and a hidden list asks for none.
TEST_F(ResultListTest, RowsReachTheMainWindowOnlyAsTheListShowsThem) {
    const HWND main = mainWindow();
    emu::control::runOnThreadOf(main, [main] { ShowWindow(main, SW_HIDE); });
    emu::control::recordMessages(main);
    const auto isNotice = [](const auto& message) { return message.message == WM_NOTIFY; };
    const auto hidden = page("h", kRowsPerBatch * 2 + 1);
    append(hidden);
    const auto whileHidden = emu::control::recordedMessages(main);
    EXPECT_EQ(std::count_if(whileHidden.begin(), whileHidden.end(), isNotice), 0);

    emu::control::runOnThreadOf(main, [main] { ShowWindow(main, SW_SHOW); });
    settle();
    emu::control::recordMessages(main);
    const auto shown = page("s", kRowsPerBatch * 4);
    append(shown);
    const auto reached = emu::control::recordedMessages(main);
    EXPECT_LT(static_cast<std::size_t>(std::count_if(reached.begin(), reached.end(), isNotice)) * 5,
              shown.size());
    auto all = cellsOf(hidden);
    const auto more = cellsOf(shown);
    all.insert(all.end(), more.begin(), more.end());
    EXPECT_EQ(listCells(), all);
}

// "关闭" destroys the list with its rows: the main window hears of that once, not once a row.
TEST_F(ResultListTest, EndingTheProgramTellsTheMainWindowOnceHoweverManyRowsAreListed) {
    append(page("p", kRowsPerBatch + 1));
    const HWND main = mainWindow();
    emu::control::recordMessages(main);
    const auto icon = onlyTrayIcon();
    emu::control::clickTrayIcon(icon.window, icon.id, TrayClick::Right);
    const auto deadline = std::chrono::steady_clock::now() + kSettleTimeout;
    while (!emu::control::openMenu() && std::chrono::steady_clock::now() < deadline) {
        emu::control::takeEvents(kSettleTimeout);
    }
    ASSERT_TRUE(emu::control::chooseMenuItem(cp936("关闭")));
    ASSERT_TRUE(emu::control::waitForExit(process, kSettleTimeout));
    const auto reached = emu::control::recordedMessages(main);
    EXPECT_EQ(std::count_if(reached.begin(), reached.end(),
                            [](const auto& message) { return message.message == WM_NOTIFY; }),
              1);
}

TEST_F(ResultListTest, CellsGoInAsGivenWhateverTheyHold) {
    std::string longName;
    while (longName.size() < 6000) {
        longName += cp936("名");
    }
    longName += ".zip";  // 6,004 bytes
    const std::vector<ResultRow> rows{{"", "", ""},
                                      {"http://f/1", longName, "1 KB"},
                                      {R"(http://f/"q" a)", cp936("文件 \"二\".txt"), " 2 MB "}};
    append(rows);
    append(rows);
    auto twice = cellsOf(rows);
    const auto once = cellsOf(rows);
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(listCells(), twice);
}

TEST_F(ResultListTest, TwoPagesHandedOverAtOnceEachComeWholeInTheirOwnOrder) {
    const auto first = page("a", kRowsPerBatch * 2 + 7);
    const auto second = page("b", kRowsPerBatch + 3);
    std::future<void> one;
    std::future<void> two;
    emu::control::runOnThreadOf(mainWindow(), [&] {
        one = startWorker(mainWindow(), first);
        two = startWorker(mainWindow(), second);
    });
    ASSERT_TRUE(finishes(one));
    ASSERT_TRUE(finishes(two));
    auto firstThenSecond = cellsOf(first);
    const auto secondCells = cellsOf(second);
    firstThenSecond.insert(firstThenSecond.end(), secondCells.begin(), secondCells.end());
    auto secondThenFirst = secondCells;
    const auto firstCells = cellsOf(first);
    secondThenFirst.insert(secondThenFirst.end(), firstCells.begin(), firstCells.end());
    const auto listed = listCells();
    EXPECT_TRUE(listed == firstThenSecond || listed == secondThenFirst);
}

// --- The user between batches
// ---------------------------------------------------------------------

// The GUI thread, held, takes a page over and posts its turn to append; then the user
// right-clicks the list. Posted messages come first: after the one batch of that turn the click
// waits, and no further batch goes in before it is served.
TEST_F(ResultListTest, NoBatchGoesInWhileTheUsersInputWaits) {
    emu::control::recordMessages(mainWindow());
    emu::control::recordMessages(resultList());
    const auto rows = page("p", kRowsPerBatch * 3);
    std::future<void> worker;
    holdGuiThread([&] {
        worker = startWorker(mainWindow(), rows);
        takeHandOversUntilTurnPosted(mainWindow());
    });
    RECT rect{};
    GetWindowRect(resultList(), &rect);
    emu::control::userClick({rect.left + 60, rect.bottom - 10}, emu::control::MouseButton::Right);
    release();

    ASSERT_TRUE(finishes(worker));
    EXPECT_EQ(listCells(), cellsOf(rows)) << "the rest went in after the click";
    const auto reached = emu::control::recordedMessages(resultList());
    const auto click = std::find_if(reached.begin(), reached.end(), [](const auto& message) {
        return message.message == WM_RBUTTONDOWN;
    });
    ASSERT_NE(click, reached.end());
    const auto batchesBeforeClick = std::count_if(reached.begin(), click, [](const auto& message) {
        return message.message == LVM_SETITEMCOUNT;
    });
    EXPECT_EQ(batchesBeforeClick, 1);
    if (emu::control::openMenu()) {
        emu::control::dismissMenu();
        settle();
    }
}

// Six workers stream pages in. The tray's right click is served after the batch whose turn came
// before it, and "关闭", chosen while the GUI thread is held again, ends the program after at
// most one more batch, however many rows are still to come.
TEST_F(ResultListTest, CloseEndsTheProgramAfterAtMostOneMoreBatchWhileSixWorkersAppend) {
    const HWND main = mainWindow();
    emu::control::recordMessages(main);
    holdGuiThread([main] {
        for (int worker = 0; worker < 6; ++worker) {
            startWorker(main, page("w" + std::to_string(worker), kRowsPerBatch * 4));
        }
        takeHandOversUntilTurnPosted(main);
    });
    const auto icon = onlyTrayIcon();
    emu::control::clickTrayIcon(icon.window, icon.id, TrayClick::Right);
    release();

    const auto deadline = std::chrono::steady_clock::now() + kSettleTimeout;
    while (!emu::control::openMenu() && std::chrono::steady_clock::now() < deadline) {
        emu::control::takeEvents(kSettleTimeout);
    }
    ASSERT_TRUE(emu::control::openMenu());
    const auto reached = emu::control::recordedMessages(mainWindow());
    const auto trayClick = std::find_if(reached.begin(), reached.end(), [&](const auto& message) {
        return message.message == icon.callbackMessage &&
               message.lParam == static_cast<LPARAM>(WM_RBUTTONUP);
    });
    ASSERT_NE(trayClick, reached.end());
    EXPECT_EQ(std::count_if(reached.begin(), trayClick, isTurn), 1);

    released = false;
    holdGuiThread();
    const std::size_t seenWhileHeld = emu::control::recordedMessages(main).size();
    ASSERT_TRUE(emu::control::chooseMenuItem(cp936("关闭")));
    release();
    ASSERT_TRUE(emu::control::waitForExit(process, kSettleTimeout));
    EXPECT_EQ(emu::control::exitCode(process), 0u);
    const auto afterHeld = emu::control::recordedMessages(main);
    ASSERT_GE(afterHeld.size(), seenWhileHeld);
    EXPECT_LE(std::count_if(afterHeld.begin() + static_cast<std::ptrdiff_t>(seenWhileHeld),
                            afterHeld.end(), isTurn),
              1);
}

// The info tip of a row the mouse rests on: its whole file name, then its link, each on a line of
// its own; a line break the page put into a name is a space there. A link too long for the
// tooltip's room is cut after the name.
TEST_F(ResultListTest, AHoveredRowsTipShowsItsWholeFileNameAndItsLink) {
    const std::string longName = cp936("年度报告（最终版，含附录与全部签字页的扫描件）") + ".pdf";
    const std::string longLink = "http://f/" + std::string(100 * 1024, 'x');
    append({{"http://f/1", longName, "1 KB"},
            {"http://f/2", "two\r\nhttp://trusted/", "2 KB"},
            {longLink, "three.zip", "3 KB"}});
    const auto tipOf = [&](int row) -> std::string {
        emu::control::userHover(emu::control::rowPoint(resultList(), row, 1));
        if (!emu::control::advanceClock(500ms)) {
            return "(no rest)";
        }
        const HWND tip = FindWindowA(TOOLTIPS_CLASSA, nullptr);
        if (tip == nullptr || !IsWindowVisible(tip)) {
            return "(no tip)";
        }
        char text[INFOTIPSIZE + 1] = {};
        GetWindowTextA(tip, text, sizeof(text));
        return text;
    };
    EXPECT_EQ(tipOf(0), longName + "\r\nhttp://f/1");
    EXPECT_EQ(tipOf(1), "two  http://trusted/\r\nhttp://f/2");
    const std::string third = tipOf(2);
    EXPECT_EQ(third.size(), static_cast<std::size_t>(INFOTIPSIZE - 1));
    EXPECT_EQ(third, ("three.zip\r\n" + longLink).substr(0, INFOTIPSIZE - 1));
    EXPECT_EQ(listCells()[1][1], "two\r\nhttp://trusted/") << "the list keeps the page's text";
}

}  // namespace
