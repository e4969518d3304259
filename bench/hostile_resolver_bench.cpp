// The program on the emulated desktop against a misbehaving resolver, measured:
//   - trayClick: how long the GUI thread takes to answer a click on the tray icon (the click
//     until the main window is shown or hidden), with no resolver activity (the baseline) and
//     while a worker waits on a stalled resolver, reads pages that never end, lists a page of
//     100,000 rows, or reads, decodes and lists a page just under the bound on a response.
//     Counters: the slowest click, and how many clicks fell while the load lasted.
//   - peakMemory: the peak resident memory of a process that starts the program and has it
//     resolve one link, for a page of two rows (the baseline), of 100,000 rows, of rows up to
//     just under the bound on a response (the most the program reads and lists), of 30 MiB
//     without a row, of 50 MB, and one that never ends. Each runs in a fresh process of this
//     program. Counters: the page's size, the peak above the baseline's, and that as a multiple
//     of the page (the goal: 3 at most).
//   - giveUp: how long the resolver query waits on a resolver that takes the query and never
//     answers, that falls silent after one body byte, and that sends a byte every five seconds,
//     with the time-outs the program gives the request (15 s each wait, a minute in all).
#include "clipboard/link_extractor.h"
#include "desktop_host/emulated_setup.h"
#include "download/download_manager.h"
#include "download_manager_installed.h"
#include "http/http_request.h"
#include "platform/emu/control.h"
#include "platform/http_request_object/response_collector.h"
#include "platform/win32.h"
#include "resolver/share_resolver.h"
#include "standins/resolver/misbehaving_resolver.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using resolver_standin::MisbehavingResolver;
using resolver_standin::ResolverReply;
using Clock = std::chrono::steady_clock;

constexpr auto kConditionBound = 120s;
constexpr const char* kChildFlag = "--peak-memory-scenario";

enum class Load {
    none,
    stalled,
    endlessPages,
    hundredThousandRows,
    fiftyMegabytes,
    twoRows,
    largestReadPage,
    pageWithoutRows,
    silentAfterOneByte,
    drip,
};

constexpr std::uint64_t kPageWithoutRowsBytes = 30 * 1024 * 1024;

ResolverReply replyFor(Load load) {
    ResolverReply reply;
    switch (load) {
        case Load::stalled:
            reply.answers = false;
            break;
        case Load::endlessPages:
            reply.nextPiece = resolver_standin::numberedRows(std::nullopt);
            break;
        case Load::hundredThousandRows:
            reply.nextPiece = resolver_standin::numberedRows(100'000);
            break;
        case Load::fiftyMegabytes:
            reply.nextPiece = resolver_standin::numberedRows(std::nullopt, 50'000'000);
            break;
        case Load::largestReadPage:
            // Rows up to just under the bound on what a response may bring.
            reply.nextPiece = resolver_standin::numberedRows(
                std::nullopt, lornette::platform::maximumResponseBytes - 128 * 1024);
            break;
        case Load::pageWithoutRows:
            reply.announcedLength = kPageWithoutRowsBytes;
            reply.nextPiece = [](std::uint64_t sent) {
                return std::string(std::min<std::uint64_t>(kPageWithoutRowsBytes - sent, 1 << 16),
                                   'p');
            };
            break;
        case Load::silentAfterOneByte:
            reply.nextPiece = [](std::uint64_t) { return std::string("<"); };
            reply.holdAfter = 1;
            break;
        case Load::drip:
            reply.nextPiece = [](std::uint64_t) {
                std::this_thread::sleep_for(5s);
                return std::string("<");
            };
            break;
        case Load::none:
        case Load::twoRows:
            reply.nextPiece = resolver_standin::numberedRows(2);
            break;
    }
    return reply;
}

// "http://host/" gives "host".
std::string resolverHost() {
    std::string host(lornette::resolverBaseUrl.substr(lornette::resolverBaseUrl.find("//") + 2));
    return host.substr(0, host.find('/'));
}

std::string copiedLink(int round) {
    return emu::control::ansiFromUtf8("链接: https://" + std::string(lornette::shareDomain) +
                                      "/s/1Load" + std::to_string(round) + " 提取码: abcd\n");
}

// The program started on a fresh desktop, as its user has it: the download manager installed
// and the first-run notice shown before.
class RunningProgram {
  public:
    explicit RunningProgram(Load load)
        : resolver_([load](const std::string&) { return replyFor(load); }) {
        emu::control::reset();
        bench_support::installDownloadManagerAsItsUserHasIt();
        emu::control::mapHost(resolverHost(), "127.0.0.1", resolver_.port());
        const auto setup = lornette::emulatedProgramSetup();
        process_ = emu::control::launchProcess(setup.imagePath, setup.entry);
        started_ = process_ != 0 && emu::control::waitUntilIdle(kConditionBound) &&
                   emu::control::openMessageBoxes().empty();
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() {
        resolver_.letGo();
        emu::control::reset();
    }

    bool started() const { return started_; }
    MisbehavingResolver& resolver() { return resolver_; }

    HWND mainWindow() const {
        return FindWindowExA(nullptr, nullptr, "LornetteMainWindow", nullptr);
    }
    int listedRows() const {
        const HWND list = FindWindowExA(mainWindow(), nullptr, "SysListView32", nullptr);
        return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    }

    // Clicks the icon and waits until the main window was shown or hidden; none when it was not.
    std::optional<Clock::duration> clickTray() {
        const auto icons = emu::control::trayIcons();
        if (icons.size() != 1) {
            return std::nullopt;
        }
        using Kind = emu::control::DesktopEvent::Kind;
        const HWND window = mainWindow();
        const Kind expected = IsWindowVisible(window) ? Kind::WindowHidden : Kind::WindowShown;
        const auto start = Clock::now();
        emu::control::clickTrayIcon(icons.front().window, icons.front().id,
                                    emu::control::TrayClick::Left);
        while (Clock::now() - start < kConditionBound) {
            for (const auto& event : emu::control::takeEvents(1s)) {
                if (event.window == window && event.kind == expected) {
                    return Clock::now() - start;
                }
            }
        }
        return std::nullopt;
    }

  private:
    MisbehavingResolver resolver_;
    DWORD process_ = 0;
    bool started_ = false;
};

// How many rows the page of a load holds.
int rowsOf(Load load) {
    const auto nextPiece = replyFor(load).nextPiece;
    int rows = 0;
    std::uint64_t sent = 0;
    for (std::string piece = nextPiece(sent); !piece.empty(); piece = nextPiece(sent)) {
        sent += piece.size();
        rows += static_cast<int>(std::count(piece.begin(), piece.end(), '\n'));
    }
    return rows;
}

// Whether the load the resolver puts on the program still lasts; starts another round of it
// when one has ended and the load is one that repeats.
class LoadKeeper {
  public:
    LoadKeeper(RunningProgram& program, Load load) : program_(program), load_(load) {
        if (load_ == Load::largestReadPage) {
            largestPageRows_ = rowsOf(load_);
        }
        if (load_ != Load::none) {
            copy();
        }
        if (load_ == Load::stalled) {
            program_.resolver().waitUntilHeld(kConditionBound);
        }
        // The resolver shows the window before it lists the rows; the clicks come after that.
        if (load_ == Load::hundredThousandRows) {
            const auto deadline = Clock::now() + kConditionBound;
            while (!IsWindowVisible(program_.mainWindow()) && Clock::now() < deadline) {
                emu::control::takeEvents(1s);
            }
            emu::control::takeEvents();
        }
    }

    bool lasting() {
        switch (load_) {
            case Load::none:
            case Load::twoRows:
            case Load::fiftyMegabytes:
            case Load::pageWithoutRows:
            case Load::silentAfterOneByte:
            case Load::drip:
                return false;
            case Load::largestReadPage:
                return program_.listedRows() < largestPageRows_;
            case Load::stalled:
                return program_.resolver().holding();
            case Load::endlessPages:
                if (program_.resolver().waitForServed(round_, 0ms).size() >= round_) {
                    copy();
                }
                return true;
            case Load::hundredThousandRows:
                return program_.listedRows() < 100'000;
        }
        return false;
    }

  private:
    void copy() { emu::control::copyText(copiedLink(static_cast<int>(++round_))); }

    RunningProgram& program_;
    Load load_;
    std::size_t round_ = 0;
    int largestPageRows_ = 0;
};

void trayClick(benchmark::State& state) {
    const auto load = static_cast<Load>(state.range(0));
    RunningProgram program(load);
    if (!program.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    LoadKeeper keeper(program, load);
    double slowest = 0;
    double underLoad = 0;
    for (auto _ : state) {
        const bool loaded = keeper.lasting();
        const auto took = program.clickTray();
        if (!took) {
            state.SkipWithError("the click was not answered");
            break;
        }
        const double seconds = std::chrono::duration<double>(*took).count();
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
        underLoad += loaded ? 1 : 0;
        // Spreads the clicks over the load, as a user's clicks would be.
        std::this_thread::sleep_for(1ms);
    }
    state.counters["slowest_ms"] = slowest * 1e3;
    state.counters["clicks_under_load"] = underLoad;
}

// One scenario in this process: start the program, resolve one link, wait until the desktop
// rests, end. Exit status 0 when the list holds what the scenario should give.
int runMemoryScenario(Load load) {
    int rows = -1;
    {
        RunningProgram program(load);
        if (!program.started()) {
            return 2;
        }
        emu::control::copyText(copiedLink(1));
        if (load == Load::endlessPages) {
            program.resolver().waitForServed(1, kConditionBound);
        }
        if (!emu::control::waitUntilIdle(kConditionBound)) {
            return 3;
        }
        rows = program.listedRows();
    }
    switch (load) {
        case Load::twoRows:
            return rows == 2 ? 0 : 4;
        case Load::hundredThousandRows:
            return rows == 100'000 ? 0 : 4;
        case Load::largestReadPage:
            return rows > 100'000 ? 0 : 4;
        default:
            return rows == 0 ? 0 : 4;
    }
}

// The bytes of the page a load sends; none for a page without end.
std::optional<std::uint64_t> pageBytes(Load load) {
    if (load == Load::endlessPages || load == Load::fiftyMegabytes) {
        return std::nullopt;
    }
    const auto nextPiece = replyFor(load).nextPiece;
    std::uint64_t sent = 0;
    for (std::string piece = nextPiece(sent); !piece.empty(); piece = nextPiece(sent)) {
        sent += piece.size();
    }
    return sent;
}

// The baseline's peak, measured first in the same run.
double baselinePeakMiB = 0;

void peakMemory(benchmark::State& state) {
    const auto load = static_cast<Load>(state.range(0));
    const std::string scenario = std::to_string(state.range(0));
    for (auto _ : state) {
        std::string self = "/proc/self/exe";
        std::string flag = kChildFlag;
        std::string argument = scenario;
        char* arguments[] = {self.data(), flag.data(), argument.data(), nullptr};
        pid_t child = 0;
        const auto start = Clock::now();
        if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments, environ) != 0) {
            state.SkipWithError("no child process");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the scenario did not give the rows it should");
            break;
        }
        const double peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["peak_MiB"] = peak;
        if (load == Load::twoRows) {
            baselinePeakMiB = peak;
        }
        state.counters["above_baseline_MiB"] = peak - baselinePeakMiB;
        if (const auto bytes = pageBytes(load); bytes && *bytes > 1024 * 1024) {
            const double pageMiB = static_cast<double>(*bytes) / (1024.0 * 1024.0);
            state.counters["page_MiB"] = pageMiB;
            state.counters["above_baseline_per_page"] = (peak - baselinePeakMiB) / pageMiB;
        }
    }
}

void giveUp(benchmark::State& state) {
    const auto load = static_cast<Load>(state.range(0));
    MisbehavingResolver resolver([load](const std::string&) { return replyFor(load); });
    for (auto _ : state) {
        lornette::HttpRequestOptions request;
        request.url = "http://127.0.0.1:" + std::to_string(resolver.port()) + "/?share=1&pwd=";
        const auto start = Clock::now();
        const bool empty = lornette::HttpRequest(request).empty();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!empty) {
            state.SkipWithError("the misbehaving resolver gave a page");
        }
        resolver.letGo();
    }
}

const char* loadName(Load load) {
    switch (load) {
        case Load::none:
            return "quiet";
        case Load::stalled:
            return "stalled_resolver";
        case Load::endlessPages:
            return "endless_pages";
        case Load::hundredThousandRows:
            return "rows_100000";
        case Load::fiftyMegabytes:
            return "page_50MB";
        case Load::twoRows:
            return "rows_2";
        case Load::largestReadPage:
            return "page_just_under_the_bound";
        case Load::pageWithoutRows:
            return "page_30MiB_without_rows";
        case Load::silentAfterOneByte:
            return "silent_after_one_byte";
        case Load::drip:
            return "a_byte_every_5s";
    }
    return "";
}

void registerBenchmarks() {
    for (const Load load : {Load::twoRows, Load::hundredThousandRows, Load::largestReadPage,
                            Load::pageWithoutRows, Load::fiftyMegabytes, Load::endlessPages}) {
        benchmark::RegisterBenchmark((std::string("peakMemory/") + loadName(load)).c_str(),
                                     peakMemory)
            ->Arg(static_cast<int>(load))
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const Load load : {Load::none, Load::stalled, Load::endlessPages,
                            Load::hundredThousandRows, Load::largestReadPage}) {
        benchmark::RegisterBenchmark((std::string("trayClick/") + loadName(load)).c_str(),
                                     trayClick)
            ->Arg(static_cast<int>(load))
            ->Iterations(3000)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Load load : {Load::stalled, Load::silentAfterOneByte, Load::drip}) {
        benchmark::RegisterBenchmark((std::string("giveUp/") + loadName(load)).c_str(), giveUp)
            ->Arg(static_cast<int>(load))
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) {
        return runMemoryScenario(static_cast<Load>(std::atoi(argv[2])));
    }
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
