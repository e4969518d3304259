// watch-rows: how fast the program's list fills, seen from outside. Asks the list for its row
// count every few milliseconds until it holds the rows asked for, and prints when the first new
// row and the last one came (Unix time in milliseconds, as the resolver stand-in logs the time a
// page was sent) and the longest the program took to answer meanwhile: its GUI thread answers
// the list's messages, so that is the longest a user's click would have waited.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "probe.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace probe {

namespace {

constexpr DWORD kPollMilliseconds = 5;

std::int64_t unixMilliseconds() {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const std::uint64_t ticks = (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
    constexpr std::uint64_t kTicksFrom1601To1970 = 116444736000000000ULL;
    return static_cast<std::int64_t>((ticks - kTicksFrom1601To1970) / 10000);
}

double elapsedMilliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

HWND findList() {
    const HWND mainWindow = findMainWindow();
    return mainWindow ? FindWindowExW(mainWindow, nullptr, WC_LISTVIEWW, nullptr) : nullptr;
}

// The list's row count and how long the program took to give it; none when it gave none within
// the time allowed.
std::optional<LRESULT> askRowCount(HWND list, DWORD allowedMilliseconds,
                                   double& answerMilliseconds) {
    LARGE_INTEGER before{};
    LARGE_INTEGER after{};
    DWORD_PTR count = 0;
    QueryPerformanceCounter(&before);
    const bool answered = SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL,
                                              allowedMilliseconds, &count) != 0;
    QueryPerformanceCounter(&after);
    answerMilliseconds = elapsedMilliseconds(before, after);
    return answered ? std::optional<LRESULT>(static_cast<LRESULT>(count)) : std::nullopt;
}

}  // namespace

// watch-rows <rows> <seconds>: waits up to <seconds> for the list to hold <rows> rows.
ExitCode watchRows(Arguments arguments) {
    int wanted = 0;
    int seconds = 0;
    if (!parseInteger(arguments[0], wanted) || !parseInteger(arguments[1], seconds)) {
        complain("usage: lornette_probe watch-rows <rows> <seconds>");
        return kBadUsage;
    }
    const ULONGLONG deadline = GetTickCount64() + 1000ULL * static_cast<ULONGLONG>(seconds);
    HWND list = nullptr;
    std::optional<LRESULT> startCount;
    std::int64_t firstRowAt = 0;
    double longestAnswer = 0;
    while (GetTickCount64() < deadline) {
        if (!list && !(list = findList())) {
            Sleep(kPollMilliseconds);
            continue;
        }
        double answer = 0;
        const auto left = static_cast<DWORD>(deadline - GetTickCount64());
        const std::optional<LRESULT> count = askRowCount(list, left, answer);
        if (!count) {
            break;
        }
        if (!startCount) {
            startCount = count;
        } else {
            longestAnswer = std::max(longestAnswer, answer);
        }
        if (firstRowAt == 0 && *count > *startCount) {
            firstRowAt = unixMilliseconds();
        }
        if (*count >= wanted) {
            printLine("first-row " + std::to_string(firstRowAt));
            printLine("last-row " + std::to_string(unixMilliseconds()));
            printLine("longest-answer-ms " + std::to_string(static_cast<long>(longestAnswer)));
            return kDone;
        }
        Sleep(kPollMilliseconds);
    }
    complain("the list did not reach " + std::to_string(wanted) + " rows");
    return kNotThere;
}

}  // namespace probe
