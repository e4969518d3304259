// Text services at the sizes the program meets: the six share-link patterns over a large
// clipboard text, the row pattern over a resolver page of 10,000 rows, and the percent-decoding
// of such a page. The regular-expression work runs once through RegexObject and once through
// std::regex as the peer, with the same options (case-insensitive, multi-line, every match).
#include "bench_texts.h"
#include "text/code_page.h"
#include "text/percent_decode.h"
#include "text/regex_object.h"

#include <benchmark/benchmark.h>

#include <array>
#include <regex>
#include <string>

namespace {

using bench_support::clipboardUtf8;
using bench_support::kRowPatternUtf8;
using bench_support::largeEscapedPage;
using bench_support::linkNearTheEnd;
using bench_support::resolverPageUtf8;

// Texts are handled in code page 936; this file is UTF-8.
std::string cp936(std::string_view utf8) {
    return lornette::utf8ToCp936(std::string(utf8));
}

std::string sharePattern(std::size_t index) {
    return cp936(bench_support::linkPatternUtf8(index));
}

// The link three lines before the end.
const std::string& clipboardText() {
    static const std::string text = cp936(clipboardUtf8(linkNearTheEnd));
    return text;
}

// The page decoded, as the row pattern sees it.
const std::string& resolverPage() {
    static const std::string page = lornette::percentDecode(resolverPageUtf8(), true);
    return page;
}

std::regex peerRegex(const std::string& pattern) {
    using std::regex_constants::ECMAScript;
    using std::regex_constants::icase;
    using std::regex_constants::multiline;
    return std::regex(pattern, ECMAScript | icase | multiline);
}

void sharePatternThroughRegexObject(benchmark::State& state) {
    const std::string pattern = sharePattern(static_cast<std::size_t>(state.range(0)));
    const std::string& text = clipboardText();
    for (auto _ : state) {
        lornette::RegexObject regex;
        regex.create(pattern, text);
        const std::string shareId = regex.subMatchText(1, 1);
        state.counters["found"] = !shareId.empty();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void sharePatternThroughStdRegex(benchmark::State& state) {
    const std::regex regex = peerRegex(sharePattern(static_cast<std::size_t>(state.range(0))));
    const std::string& text = clipboardText();
    for (auto _ : state) {
        std::string firstGroup;
        for (auto match = std::sregex_iterator(text.begin(), text.end(), regex);
             match != std::sregex_iterator(); ++match) {
            if (firstGroup.empty()) {
                firstGroup = (*match)[1].str();
            }
        }
        state.counters["found"] = !firstGroup.empty();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void rowPatternThroughRegexObject(benchmark::State& state) {
    const std::string pattern = cp936(kRowPatternUtf8);
    const std::string& page = resolverPage();
    for (auto _ : state) {
        lornette::RegexObject regex;
        regex.create(pattern, page);
        const int rows = regex.matchCount();
        for (int row = 1; row <= rows; ++row) {
            benchmark::DoNotOptimize(regex.subMatchText(row, 3));
            benchmark::DoNotOptimize(regex.subMatchText(row, 1));
            benchmark::DoNotOptimize(regex.subMatchText(row, 2));
        }
        state.counters["rows"] = rows;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void rowPatternThroughStdRegex(benchmark::State& state) {
    const std::regex regex = peerRegex(cp936(kRowPatternUtf8));
    const std::string& page = resolverPage();
    for (auto _ : state) {
        int rows = 0;
        for (auto match = std::sregex_iterator(page.begin(), page.end(), regex);
             match != std::sregex_iterator(); ++match) {
            benchmark::DoNotOptimize((*match)[3].str());
            benchmark::DoNotOptimize((*match)[1].str());
            benchmark::DoNotOptimize((*match)[2].str());
            ++rows;
        }
        state.counters["rows"] = rows;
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

}  // namespace

BENCHMARK(sharePatternThroughRegexObject)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(sharePatternThroughStdRegex)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(rowPatternThroughRegexObject)->Unit(benchmark::kMillisecond);
BENCHMARK(rowPatternThroughStdRegex)->Unit(benchmark::kMillisecond);
BENCHMARK(percentDecodeWithConversion)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
