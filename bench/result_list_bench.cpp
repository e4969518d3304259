// The result list filled with the main window shown, the program on the emulated desktop:
//   - pageToLastRow: the time from a page's arrival (its rows handed to the list) to its last row
//     in the list, for 10,000 and 100,000 rows, as the program appends them (in batches, to its
//     owner-data list) and, as the baseline, row by row into a list that keeps its rows, beside
//     the program's in its window, with one message to the GUI thread per row and cell; both with
//     the window shown and hidden. Counter: the longest the GUI thread took meanwhile to answer a
//     message sent to it.
//   - closeWhileSixWorkersAppend: six workers append 5,000 rows each; the user right-clicks the
//     tray icon and chooses "关闭". The time from the click until the program has ended, in
//     batches and row by row (the baseline). Counter: the time until the menu was open.
//   - endWithRows: "关闭" with 100,000 rows listed, and with an empty list (the baseline).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop_host/emulated_setup.h"
#include "download/download_manager.h"
#include "download_manager_installed.h"
#include "main_window/result_list.h"
#include "platform/emu/control.h"
#include "platform/win32.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using lornette::ResultRow;

constexpr auto kConditionBound = 300s;

enum class Path { rowByRow, batches };

std::vector<ResultRow> page(const std::string& tag, int count) {
    std::vector<ResultRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        const std::string number = std::to_string(row);
        rows.push_back(
            {"http://f/" + tag + "/" + number, tag + "-" + number + ".txt", number + " KB"});
    }
    return rows;
}

// The program started on a fresh desktop as its user has it, its window shown or hidden.
class RunningProgram {
  public:
    explicit RunningProgram(bool shown) {
        emu::control::reset();
        bench_support::installDownloadManagerAsItsUserHasIt();
        const auto setup = lornette::emulatedProgramSetup();
        process_ = emu::control::launchProcess(setup.imagePath, setup.entry);
        started_ = process_ != 0 && emu::control::waitUntilIdle(kConditionBound);
        if (started_ && shown) {
            clickIcon(emu::control::TrayClick::Left);
            started_ = emu::control::waitUntilIdle(kConditionBound) && IsWindowVisible(main());
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() { emu::control::reset(); }

    bool started() const { return started_; }
    DWORD process() const { return process_; }
    HWND main() const { return FindWindowExA(nullptr, nullptr, "LornetteMainWindow", nullptr); }
    HWND list() const { return FindWindowExA(main(), nullptr, "SysListView32", nullptr); }
    // The baseline's list: one that keeps its rows, made by the GUI thread over the program's.
    HWND plainList() {
        if (plainList_ == nullptr) {
            emu::control::runOnThreadOf(main(), [this] {
                plainList_ =
                    CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 8, 8,
                                    296, 288, main(), nullptr, GetModuleHandleA(nullptr), nullptr);
                for (int column = 0; column < 3; ++column) {
                    LVCOLUMNA definition{};
                    definition.mask = LVCF_WIDTH;
                    definition.cx = 100;
                    SendMessageA(plainList_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                                 reinterpret_cast<LPARAM>(&definition));
                }
            });
        }
        return plainList_;
    }
    HWND listFor(Path path) { return path == Path::batches ? list() : plainList(); }
    int listedRows(Path path) {
        return static_cast<int>(SendMessageA(listFor(path), LVM_GETITEMCOUNT, 0, 0));
    }

    void clickIcon(emu::control::TrayClick click) const {
        const auto icons = emu::control::trayIcons();
        if (!icons.empty()) {
            emu::control::clickTrayIcon(icons.front().window, icons.front().id, click);
        }
    }

    // Right-clicks the icon, chooses "关闭" and waits for the end; the time until the menu was
    // open, and until the end.
    struct Closing {
        Clock::duration menuOpen{};
        Clock::duration ended{};
        bool done = false;
    };
    Closing close() const {
        Closing closing;
        const auto start = Clock::now();
        clickIcon(emu::control::TrayClick::Right);
        while (!emu::control::openMenu() && Clock::now() - start < kConditionBound) {
            emu::control::takeEvents(1s);
        }
        closing.menuOpen = Clock::now() - start;
        if (!emu::control::chooseMenuItem(emu::control::ansiFromUtf8("关闭"))) {
            return closing;
        }
        closing.done = emu::control::waitForExit(process_, kConditionBound);
        closing.ended = Clock::now() - start;
        return closing;
    }

  private:
    DWORD process_ = 0;
    bool started_ = false;
    HWND plainList_ = nullptr;
};

// The baseline: each row appended with a message to the list per row and per cell, each carried
// out on the GUI thread while the caller waits.
void appendRowByRow(HWND list, const std::vector<ResultRow>& rows) {
    for (const ResultRow& row : rows) {
        LVITEMA item{};
        item.iItem = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        const auto index = static_cast<int>(
            SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        int column = 0;
        for (const std::string* cell : {&row.link, &row.fileName, &row.size}) {
            LVITEMA text{};
            text.iSubItem = column++;
            text.pszText = const_cast<char*>(cell->c_str());
            SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&text));
        }
    }
}

void append(Path path, HWND list, const std::vector<ResultRow>& rows) {
    if (path == Path::batches) {
        // The program's list lies in its main window, which takes the page.
        lornette::resultList::append(GetParent(list), rows);
    } else {
        appendRowByRow(list, rows);
    }
}

// The longest the GUI thread takes to answer a message sent to it, asked again and again until
// stopped.
class AnswerProbe {
  public:
    explicit AnswerProbe(HWND window)
        : thread_([this, window] {
              while (!stop_) {
                  const auto start = Clock::now();
                  SendMessageA(window, WM_NULL, 0, 0);
                  longest_ = std::max(longest_.load(), Clock::now() - start);
              }
          }) {}
    AnswerProbe(const AnswerProbe&) = delete;
    AnswerProbe& operator=(const AnswerProbe&) = delete;
    ~AnswerProbe() { stopped(); }

    Clock::duration stopped() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        return longest_;
    }

  private:
    std::atomic<bool> stop_{false};
    std::atomic<Clock::duration> longest_{Clock::duration::zero()};
    std::thread thread_;
};

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct Work {
    std::function<void()> work;
    std::promise<void> done;
};

// On a thread of the program: a new thread of it that does the work, as the clipboard watcher
// starts its workers; they end with its process. Ready once the work is done.
std::future<void> startThreadHere(std::function<void()> work) {
    auto started = std::make_unique<Work>();
    started->work = std::move(work);
    std::future<void> done = started->done.get_future();
    CloseHandle(CreateThread(
        nullptr, 0,
        [](LPVOID parameter) -> DWORD {
            const std::unique_ptr<Work> running(static_cast<Work*>(parameter));
            running->work();
            running->done.set_value();
            return 0;
        },
        started.release(), 0, nullptr));
    return done;
}

std::vector<std::future<void>> startWorkers(RunningProgram& program, Path path,
                                            std::vector<std::vector<ResultRow>> pages) {
    std::vector<std::future<void>> workers;
    const HWND list = program.listFor(path);
    emu::control::runOnThreadOf(program.main(), [&] {
        for (auto& rows : pages) {
            workers.push_back(startThreadHere(
                [path, list, rows = std::move(rows)] { append(path, list, rows); }));
        }
    });
    return workers;
}

void pageToLastRow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const auto path = static_cast<Path>(state.range(1));
    const bool shown = state.range(2) != 0;
    double longestAnswer = 0;
    for (auto _ : state) {
        RunningProgram program(shown);
        if (!program.started()) {
            state.SkipWithError("the program did not start");
            return;
        }
        std::vector<std::vector<ResultRow>> handed{page("p", rows)};
        AnswerProbe probe(program.main());
        const auto start = Clock::now();
        auto worker = startWorkers(program, path, std::move(handed));
        worker.front().wait();
        const auto elapsed = Clock::now() - start;
        longestAnswer = std::max(longestAnswer, milliseconds(probe.stopped()));
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        if (program.listedRows(path) != rows) {
            state.SkipWithError("rows missing");
            return;
        }
    }
    state.counters["longestAnswerMs"] = longestAnswer;
    state.SetLabel(
        std::string(path == Path::batches ? "owner data, batches" : "row by row (baseline)") +
        (shown ? ", shown" : ", hidden"));
}

void closeWhileSixWorkersAppend(benchmark::State& state) {
    const auto path = static_cast<Path>(state.range(0));
    double menuOpen = 0;
    double rowsAtEnd = 0;
    for (auto _ : state) {
        RunningProgram program(true);
        if (!program.started()) {
            state.SkipWithError("the program did not start");
            return;
        }
        std::vector<std::vector<ResultRow>> pages;
        for (int worker = 0; worker < 6; ++worker) {
            pages.push_back(page("w" + std::to_string(worker), 5'000));
        }
        const auto workers = startWorkers(program, path, std::move(pages));
        const auto deadline = Clock::now() + kConditionBound;
        while (program.listedRows(path) == 0 && Clock::now() < deadline) {
            std::this_thread::yield();
        }
        rowsAtEnd = program.listedRows(path);
        const auto closing = program.close();
        if (!closing.done) {
            state.SkipWithError("the program did not end");
            return;
        }
        menuOpen = std::max(menuOpen, milliseconds(closing.menuOpen));
        state.SetIterationTime(std::chrono::duration<double>(closing.ended).count());
    }
    state.counters["menuOpenMs"] = menuOpen;
    state.counters["rowsWhenClicked"] = rowsAtEnd;
    state.SetLabel(path == Path::batches ? "owner data, batches" : "row by row (baseline)");
}

void endWithRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RunningProgram program(true);
        if (!program.started()) {
            state.SkipWithError("the program did not start");
            return;
        }
        if (rows > 0) {
            startWorkers(program, Path::batches, {page("p", rows)}).front().wait();
        }
        emu::control::waitUntilIdle(kConditionBound);
        const auto closing = program.close();
        if (!closing.done) {
            state.SkipWithError("the program did not end");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(closing.ended).count());
    }
    state.SetLabel(rows == 0 ? "empty list (baseline)" : "rows listed");
}

constexpr auto kRowByRow = static_cast<std::int64_t>(Path::rowByRow);
constexpr auto kBatches = static_cast<std::int64_t>(Path::batches);

BENCHMARK(pageToLastRow)
    ->ArgNames({"rows", "batches", "shown"})
    ->ArgsProduct({{10'000}, {kRowByRow, kBatches}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(pageToLastRow)
    ->ArgNames({"rows", "batches", "shown"})
    ->ArgsProduct({{100'000}, {kRowByRow, kBatches}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(closeWhileSixWorkersAppend)
    ->ArgNames({"batches"})
    ->Args({kRowByRow})
    ->Args({kBatches})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(endWithRows)
    ->ArgNames({"rows"})
    ->Args({0})
    ->Args({100'000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
