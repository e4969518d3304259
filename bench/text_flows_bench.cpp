// The text services in the flows the program runs them in, each next to baselines measured in
// the same run:
//   - the link extraction itself, six share-link patterns tried in order over a 1 MiB clipboard
//     text in code page 936 read afresh for each: without a link (link:0), and with a link the
//     first pattern takes three lines before the end (link:1) or on the first line (link:2);
//   - a resolver page of 10,000 rows: percent-decoding with conversion, the row pattern and
//     every group of every row;
//   - percent-decoding with conversion alone;
//   - the first clipboard change of a process, conversion tables and patterns included.
// Baselines: one memchr pass over the same input, PCRE2's JIT run directly on the text already
// converted to UTF-16 (no conversion, no script-engine rules), and std::regex on the bytes. The
// ratios to them are printed after the runs.
#include "bench_texts.h"
#include "clipboard/link_extractor.h"
#include "text/percent_decode.h"
#include "text/regex_object.h"

#include "platform/emu/control.h"

#include <benchmark/benchmark.h>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using bench_support::clipboardUtf8;
using bench_support::kLinkTails;
using bench_support::kResolverRows;
using bench_support::kRowPatternUtf8;
using bench_support::largeEscapedPage;
using bench_support::linkNearTheEnd;
using bench_support::linkOnTheFirstLine;
using bench_support::linkPatternUtf8;
using bench_support::noLink;

// This file is UTF-8; the program's texts are code page 936.
std::string cp936(std::string_view utf8) {
    return emu::control::ansiFromUtf8(utf8);
}

std::u16string utf16(std::string_view utf8) {
    std::u16string wide(utf8.size(), u'\0');
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                          wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(units));
    return wide;
}

const std::string& clipboard(int64_t place) {
    static const std::array<std::string, 3> texts = {cp936(clipboardUtf8(noLink)),
                                                     cp936(clipboardUtf8(linkNearTheEnd)),
                                                     cp936(clipboardUtf8(linkOnTheFirstLine))};
    return texts.at(static_cast<std::size_t>(place));
}

// The page as the resolver sends it: UTF-8 with percent escapes.
const std::string& resolverPage() {
    return bench_support::resolverPageUtf8();
}

// The link extraction itself: each pattern reads a fresh copy of the clipboard text, the first
// one whose first match has a group 1 wins.
std::string extractShareId(lornette::RegexObject& regex, const std::string& clipboardText) {
    const auto found = lornette::findShareLink(regex, [&] { return clipboardText; });
    if (!found) {
        return {};
    }
    return found->link.shareId + (found->pattern == 1 || found->pattern == 3
                                      ? '|' + found->link.extractionCode
                                      : std::string());
}

int resolveRows(const std::string& body, const std::string& rowPattern) {
    lornette::RegexObject regex;
    regex.create(rowPattern, lornette::percentDecode(body, true));
    const int rows = regex.matchCount();
    for (int row = 1; row <= rows; ++row) {
        benchmark::DoNotOptimize(regex.subMatchText(row, 3));
        benchmark::DoNotOptimize(regex.subMatchText(row, 1));
        benchmark::DoNotOptimize(regex.subMatchText(row, 2));
    }
    return rows;
}

// ---- the flows ----

void cascade(benchmark::State& state) {
    const int64_t place = state.range(0);
    const std::string& text = clipboard(place);
    std::string id;
    for (auto _ : state) {
        lornette::RegexObject regex;
        id = extractShareId(regex, text);
    }
    if (id != (place != noLink ? "1AbCdEfGhIjK |Ab12" : "")) {
        state.SkipWithError("wrong share link");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void decodeAndRows(benchmark::State& state) {
    const std::string& page = resolverPage();
    const std::string rowPattern = cp936(kRowPatternUtf8);
    int rows = 0;
    for (auto _ : state) {
        rows = resolveRows(page, rowPattern);
    }
    if (rows != kResolverRows) {
        state.SkipWithError("wrong row count");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void percentDecodeWithConversion(benchmark::State& state) {
    const std::string& page = largeEscapedPage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(lornette::percentDecode(page, true));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

// The CPU time of the calling thread.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each iteration is a new process that takes the link from the clipboard text and cuts a page
// into rows, as the first clipboard change does; its time is that process's CPU time.
void firstClipboardChange(benchmark::State& state) {
    const std::string& text = clipboard(linkNearTheEnd);
    const std::string& page = resolverPage();
    const std::string rowPattern = cp936(kRowPatternUtf8);
    for (auto _ : state) {
        int channel[2];
        if (pipe(channel) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const pid_t child = fork();
        if (child == 0) {
            const double start = threadSeconds();
            lornette::RegexObject regex;
            const bool found = !extractShareId(regex, text).empty();
            const bool rows = resolveRows(page, rowPattern) == kResolverRows;
            const double seconds = threadSeconds() - start;
            const double answer = found && rows ? seconds : -1.0;
            [[maybe_unused]] const auto written = write(channel[1], &answer, sizeof answer);
            _exit(0);
        }
        close(channel[1]);
        double seconds = -1.0;
        [[maybe_unused]] const auto read = ::read(channel[0], &seconds, sizeof seconds);
        close(channel[0]);
        waitpid(child, nullptr, 0);
        if (seconds < 0) {
            state.SkipWithError("the child found no link or rows");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// ---- baselines ----

void memchrPass(benchmark::State& state, const std::string& input) {
    for (auto _ : state) {
        // A byte the input does not hold, so the pass reads all of it.
        benchmark::DoNotOptimize(std::memchr(input.data(), '\x01', input.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

struct Pcre2Code {
    pcre2_code* code = nullptr;
    explicit Pcre2Code(const std::u16string& pattern) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                             PCRE2_CASELESS | PCRE2_MULTILINE, &error, &offset, nullptr);
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    }
    ~Pcre2Code() { pcre2_code_free(code); }
    Pcre2Code(const Pcre2Code&) = delete;
    Pcre2Code& operator=(const Pcre2Code&) = delete;
};

// Every match of the pattern over the UTF-16 text; the first match's group 1 length.
int pcre2AllMatches(const Pcre2Code& pattern, const std::u16string& text, int& matches) {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(pattern.code, nullptr);
    const auto* units = reinterpret_cast<PCRE2_SPTR>(text.data());
    PCRE2_SIZE start = 0;
    int firstGroup = 0;
    matches = 0;
    while (pcre2_match(pattern.code, units, text.size(), start, 0, data, nullptr) > 0) {
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        if (matches++ == 0) {
            firstGroup = static_cast<int>(ovector[3] - ovector[2]);
        }
        start = ovector[1] > ovector[0] ? ovector[1] : ovector[1] + 1;
    }
    pcre2_match_data_free(data);
    return firstGroup;
}

void cascadeRawPcre2(benchmark::State& state) {
    const int64_t place = state.range(0);
    const std::u16string text = utf16(clipboardUtf8(place));
    std::vector<std::unique_ptr<Pcre2Code>> patterns;
    for (std::size_t pattern = 0; pattern < kLinkTails.size(); ++pattern) {
        patterns.push_back(std::make_unique<Pcre2Code>(utf16(linkPatternUtf8(pattern))));
    }
    for (auto _ : state) {
        for (const auto& pattern : patterns) {
            int matches = 0;
            if (pcre2AllMatches(*pattern, text, matches) > 0) {
                break;
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * clipboard(place).size()));
}

std::regex stdRegex(const std::string& pattern) {
    using namespace std::regex_constants;
    return std::regex(pattern, ECMAScript | icase | multiline);
}

void cascadeStdRegex(benchmark::State& state) {
    const std::string& text = clipboard(state.range(0));
    std::vector<std::regex> patterns;
    for (std::size_t pattern = 0; pattern < kLinkTails.size(); ++pattern) {
        patterns.push_back(stdRegex(linkPatternUtf8(pattern)));
    }
    for (auto _ : state) {
        for (const auto& pattern : patterns) {
            std::string firstGroup;
            for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern);
                 match != std::sregex_iterator(); ++match) {
                if (firstGroup.empty()) {
                    firstGroup = (*match)[1].str();
                }
            }
            if (!firstGroup.empty()) {
                break;
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void rowsRawPcre2(benchmark::State& state) {
    const std::string decoded = lornette::percentDecode(resolverPage(), true);
    const std::u16string page = utf16(emu::control::utf8FromAnsi(decoded));
    const Pcre2Code pattern(utf16(kRowPatternUtf8));
    int matches = 0;
    for (auto _ : state) {
        pcre2AllMatches(pattern, page, matches);
    }
    if (matches != kResolverRows) {
        state.SkipWithError("wrong row count");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * resolverPage().size()));
}

void rowsStdRegex(benchmark::State& state) {
    const std::string page = lornette::percentDecode(resolverPage(), true);
    const std::regex pattern = stdRegex(cp936(kRowPatternUtf8));
    for (auto _ : state) {
        int rows = 0;
        for (auto match = std::sregex_iterator(page.begin(), page.end(), pattern);
             match != std::sregex_iterator(); ++match) {
            benchmark::DoNotOptimize((*match)[3].str());
            benchmark::DoNotOptimize((*match)[1].str());
            benchmark::DoNotOptimize((*match)[2].str());
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * resolverPage().size()));
}

void memcpyPass(benchmark::State& state) {
    const std::string& page = largeEscapedPage();
    std::string copy(page.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), page.data(), page.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

// Keeps each run's time per iteration, to print the ratios at the end: the CPU time of the
// running thread (a shared machine's other load stretches wall time), and for the first clipboard
// change, which runs in a child process, that process's CPU time. With repetitions, the median of
// each benchmark's runs counts.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (run.error_occurred || (aggregate && run.aggregate_name != "median")) {
                continue;
            }
            const std::string name = run.run_name.str();
            if (!aggregate && medians_.contains(name)) {
                continue;
            }
            if (aggregate) {
                medians_.insert(name);
            }
            const bool manualTime = name.find("manual_time") != std::string::npos;
            seconds_[name] = (manualTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                             benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    void printRatios() const {
        struct Baseline {
            const char* label;
            std::vector<const char*> runs;  // summed
        };
        const struct {
            const char* flow;
            const char* target;
            std::vector<Baseline> baselines;
        } table[] = {
            {"cascade/link:0",
             "<= 1 ms",
             {{"memchr", {"memchrPass/clipboard"}},
              {"raw PCRE2-JIT", {"cascadeRawPcre2/link:0"}},
              {"std::regex", {"cascadeStdRegex/link:0"}}}},
            {"cascade/link:1",
             "<= 0.5 ms",
             {{"memchr", {"memchrPass/clipboard"}},
              {"raw PCRE2-JIT", {"cascadeRawPcre2/link:1"}},
              {"std::regex", {"cascadeStdRegex/link:1"}}}},
            {"cascade/link:2",
             "<= 0.5 ms",
             {{"memchr", {"memchrPass/clipboard"}},
              {"raw PCRE2-JIT", {"cascadeRawPcre2/link:2"}},
              {"std::regex", {"cascadeStdRegex/link:2"}}}},
            {"decodeAndRows",
             "<= 10 ms",
             {{"memchr", {"memchrPass/page"}},
              {"raw PCRE2-JIT", {"rowsRawPcre2"}},
              {"std::regex", {"rowsStdRegex"}}}},
            {"percentDecodeWithConversion",
             ">= 500 MB/s",
             {{"memchr", {"memchrPass/escaped_page"}}, {"memcpy", {"memcpy/escaped_page"}}}},
            {"firstClipboardChange/iterations:20/manual_time",
             "",
             {{"memchr", {"memchrPass/clipboard", "memchrPass/page"}},
              {"raw PCRE2-JIT", {"cascadeRawPcre2/link:1", "rowsRawPcre2"}},
              {"std::regex", {"cascadeStdRegex/link:1", "rowsStdRegex"}}}},
        };
        std::printf(
            "\nflow, its time and target; ratio to each baseline of the same run (CPU time; "
            "the first clipboard change: its process's CPU time, against the cascade "
            "with a link plus the rows)\n");
        for (const auto& row : table) {
            const auto flow = seconds_.find(row.flow);
            if (flow == seconds_.end()) {
                continue;
            }
            std::printf("%-46s %9.3f ms %-11s", row.flow, flow->second * 1e3, row.target);
            for (const Baseline& baseline : row.baselines) {
                if (const auto seconds = summed(baseline.runs)) {
                    std::printf("  %.3gx %s (%.3f ms)", flow->second / *seconds, baseline.label,
                                *seconds * 1e3);
                }
            }
            std::printf("\n");
        }
    }

  private:
    std::optional<double> summed(const std::vector<const char*>& runs) const {
        double total = 0;
        for (const char* run : runs) {
            const auto seconds = seconds_.find(run);
            if (seconds == seconds_.end()) {
                return std::nullopt;
            }
            total += seconds->second;
        }
        return total;
    }

    std::map<std::string, double> seconds_;
    std::set<std::string> medians_;
};

}  // namespace

BENCHMARK(cascade)
    ->ArgName("link")
    ->DenseRange(noLink, linkOnTheFirstLine)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(decodeAndRows)->Unit(benchmark::kMillisecond);
BENCHMARK(percentDecodeWithConversion)->Unit(benchmark::kMillisecond);
BENCHMARK(firstClipboardChange)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(memchrPass, clipboard, clipboard(noLink))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(memchrPass, page, resolverPage())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(memchrPass, escaped_page, largeEscapedPage())->Unit(benchmark::kMillisecond);
BENCHMARK(memcpyPass)->Name("memcpy/escaped_page")->Unit(benchmark::kMillisecond);
BENCHMARK(cascadeRawPcre2)
    ->ArgName("link")
    ->DenseRange(noLink, linkOnTheFirstLine)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(cascadeStdRegex)
    ->ArgName("link")
    ->DenseRange(noLink, linkOnTheFirstLine)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(rowsRawPcre2)->Unit(benchmark::kMillisecond);
BENCHMARK(rowsStdRegex)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
