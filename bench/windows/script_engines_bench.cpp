// The two engines that can answer the program's regular expressions on Windows, in the same run:
// the platform's "VBScript.RegExp" (the baseline) and the program's own engine on PCRE2, which
// answers where the platform's cannot be created. Each runs what the program asks of it, as
// RegexObject asks it (a new instance, the options, the pattern, "Execute", then the groups read):
//   - the six link patterns in order over a 1 MiB clipboard text without a link, each reading
//     group 1 of its first match;
//   - the row pattern over a resolver page of 10,000 rows, reading every group of every row.
// Texts are in the engine's UTF-16 already: the conversion before them is the same for both.
// Prints per flow and engine the fastest and the median of the repetitions, and the ratio of the
// program's engine to the platform's. Usage: script_engines_bench [repetitions]
#include "clipboard/link_patterns.h"
#include "platform/handle_owners.h"
#include "platform/script_regexp/engines.h"
#include "platform/win32.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using lornette::script_regexp::Engine;
using lornette::script_regexp::Text;

constexpr std::size_t clipboardBytes = 1024 * 1024;  // in code page 936
constexpr int resolverRows = 10'000;

Text wide(std::string_view utf8) {
    Text text(utf8.size(), L'\0');
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                          text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(units));
    return text;
}

// Bytes the text takes in code page 936: one per ASCII character, two per Chinese one.
std::size_t ansiBytes(const Text& text) {
    return static_cast<std::size_t>(
               std::count_if(text.begin(), text.end(), [](wchar_t unit) { return unit >= 0x80; })) +
           text.size();
}

// Chat-like lines of mixed Chinese and ASCII without a share link, 1 MiB in code page 936.
Text clipboardText() {
    Text text;
    for (int line = 0; ansiBytes(text) < clipboardBytes; line += 100) {
        std::string utf8;
        for (int next = line; next < line + 100; ++next) {
            utf8 += "第" + std::to_string(next) +
                    "行：今天下午三点开会，请准时参加。Meeting notes, item 42: review the "
                    "quarterly plan and prepare slides.\r\n";
        }
        text += wide(utf8);
    }
    return text + wide("谢谢\r\n好的\r\n");
}

// The page after percent-decoding, as the row pattern sees it.
Text resolverPage() {
    std::string utf8 = "<html><body><table>\n";
    for (int row = 1; row <= resolverRows; ++row) {
        const std::string number = std::to_string(row);
        utf8 += "<tr><td>资料合集_" + number + ".zip</td><td>" + std::to_string(row % 900 + 1) +
                ".5 MB</td><td><a target=\"_blank\" href=\"http://dl.example.com/file/" + number +
                "/资料合集.zip?sign=abcdef0123456789\">点我下载</a></td></tr>\n";
    }
    return wide(utf8 + "</table></body></html>\n");
}

const Text rowPattern =
    wide("<td>(.*?)</td><td>(.*?)</td><td><a target=\".*?\" href=\"(.*?)\">点我下载</a>");

using EngineMaker = std::function<std::unique_ptr<Engine>()>;

// One run of a pattern as RegexObject makes it; the number of matches, -1 when it failed.
template <typename ReadGroups>
int runPattern(const EngineMaker& makeEngine, const Text& pattern, const Text& subject,
               ReadGroups readGroups) {
    const auto engine = makeEngine();
    if (!engine || !engine->setIgnoreCase(true) || !engine->setMultiline(true) ||
        !engine->setGlobal(true) || !engine->setPattern(pattern)) {
        return -1;
    }
    const auto matches = engine->execute(subject);
    if (!matches) {
        return -1;
    }
    readGroups(*matches);
    return matches->count();
}

// The six link patterns in order, none of which finds a link; the matches found, -1 on failure.
int linkCascade(const EngineMaker& makeEngine, const Text& clipboard) {
    int found = 0;
    for (int number = 1; number <= lornette::linkPatternCount; ++number) {
        const std::string pattern = lornette::linkPattern(number);
        const int matches = runPattern(makeEngine, Text(pattern.begin(), pattern.end()), clipboard,
                                       [](const auto& m) { (void)m.subMatch(0, 0); });
        if (matches < 0) {
            return -1;
        }
        found += matches;
    }
    return found;
}

// Every group of every row; the rows found, -1 on failure.
int pageRows(const EngineMaker& makeEngine, const Text& page) {
    std::size_t groupUnits = 0;
    const int rows = runPattern(makeEngine, rowPattern, page, [&](const auto& matches) {
        for (int row = 0; row < matches.count(); ++row) {
            for (int group = 0; group < 3; ++group) {
                groupUnits += matches.subMatch(row, group).value_or(Text()).size();
            }
        }
    });
    return groupUnits == 0 ? -1 : rows;
}

double nowSeconds() {
    LARGE_INTEGER counter{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Timing {
    double fastest = 0;
    double median = 0;
    int answer = 0;
};

// The repetitions of the two engines alternate, so that a change in the machine's load meets both.
std::vector<Timing> timeEngines(const std::vector<EngineMaker>& makers,
                                const std::function<int(const EngineMaker&)>& flow,
                                int repetitions) {
    std::vector<std::vector<double>> seconds(makers.size());
    std::vector<Timing> timings(makers.size());
    for (std::size_t engine = 0; engine < makers.size(); ++engine) {
        timings[engine].answer = flow(makers[engine]);  // warm-up: tables, compiled patterns
    }
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        for (std::size_t engine = 0; engine < makers.size(); ++engine) {
            const double start = nowSeconds();
            const int answer = flow(makers[engine]);
            seconds[engine].push_back(nowSeconds() - start);
            if (answer != timings[engine].answer) {
                timings[engine].answer = -1;
            }
        }
    }
    for (std::size_t engine = 0; engine < makers.size(); ++engine) {
        std::sort(seconds[engine].begin(), seconds[engine].end());
        timings[engine].fastest = seconds[engine].front();
        timings[engine].median = seconds[engine][seconds[engine].size() / 2];
    }
    return timings;
}

bool report(const char* flow, int expected, const std::vector<Timing>& timings) {
    const char* names[] = {"VBScript.RegExp (baseline)", "own engine (PCRE2)"};
    bool right = true;
    for (std::size_t engine = 0; engine < timings.size(); ++engine) {
        const Timing& timing = timings[engine];
        std::printf("%-22s %-28s fastest %9.3f ms  median %9.3f ms  answer %d%s\n", flow,
                    names[engine], timing.fastest * 1e3, timing.median * 1e3, timing.answer,
                    timing.answer == expected ? "" : "  WRONG");
        right = right && timing.answer == expected;
    }
    std::printf("%-22s own / baseline: fastest %.2f, median %.2f\n\n", flow,
                timings[1].fastest / timings[0].fastest, timings[1].median / timings[0].median);
    return right;
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const lornette::ComInitialisation com;
    if (!lornette::script_regexp::createComEngine()) {
        std::printf("\"VBScript.RegExp\" cannot be created here: no baseline to measure against\n");
        return 2;
    }
    const std::vector<EngineMaker> makers = {lornette::script_regexp::createComEngine,
                                             lornette::script_regexp::createPcre2Engine};
    const Text clipboard = clipboardText();
    const Text page = resolverPage();
    std::printf(
        "%d repetitions; clipboard of %zu bytes in code page 936 without a link, page of "
        "%d rows (%zu UTF-16 units)\n\n",
        repetitions, ansiBytes(clipboard), resolverRows, page.size());

    const bool linksRight =
        report("six link patterns", 0,
               timeEngines(
                   makers, [&](const EngineMaker& make) { return linkCascade(make, clipboard); },
                   repetitions));
    const bool rowsRight = report(
        "row pattern, all rows", resolverRows,
        timeEngines(
            makers, [&](const EngineMaker& make) { return pageRows(make, page); }, repetitions));
    return linksRight && rowsRight ? 0 : 1;
}
