// Threads: they end, are dropped and leave nothing behind; a waiting thread sleeps through what
// does not concern it.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/emulated_desktop.h"
#include "support/sanitizers.h"

namespace {

using namespace std::chrono_literals;
using test_support::EmulatedDesktopTest;

#if defined(LORNETTE_ADDRESS_SANITIZER)
constexpr int kThreadRounds = 10'000;  // each thread start costs far more under the sanitizers
// The address sanitizer holds up to 256 MB of freed memory in quarantine before reusing it.
constexpr long kResidentGrowthBoundKb = (256 + 64) * 1024;
#elif defined(LORNETTE_THREAD_SANITIZER)
// Each start costs about nine times as much under the thread sanitizer.
constexpr int kThreadRounds = 10'000;
constexpr long kResidentGrowthBoundKb = 64 * 1024;
#else
constexpr int kThreadRounds = 100'000;
constexpr long kResidentGrowthBoundKb = 64 * 1024;
#endif

// A field of /proc/self/status, in kB.
long statusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return -1;
}

void startWaitAndClose(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        const HANDLE thread = CreateThread(
            nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
        ASSERT_TRUE(CloseHandle(thread));
    }
}

TEST_F(EmulatedDesktopTest, MemoryStaysFlatOverManyThreadStarts) {
    startWaitAndClose(100);  // the host's thread stacks and allocator caches settle first
    const long sizeBefore = statusField("VmSize");
    const long residentBefore = statusField("VmRSS");
    startWaitAndClose(kThreadRounds);
    const long sizeAfter = statusField("VmSize");
    const long residentAfter = statusField("VmRSS");
    std::printf("%d thread rounds: VmSize %ld kB -> %ld kB, VmRSS %ld kB -> %ld kB\n",
                kThreadRounds, sizeBefore, sizeAfter, residentBefore, residentAfter);
    EXPECT_LT(sizeAfter - sizeBefore, 256 * 1024) << "every unjoined thread keeps its stack";
    EXPECT_LT(residentAfter - residentBefore, kResidentGrowthBoundKb);
}

TEST_F(EmulatedDesktopTest, AWaitingThreadIsNotWokenByWhatDoesNotConcernIt) {
    const HANDLE awaited = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const HANDLE other = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    DWORD waiterId = 0;
    const HANDLE waiter = CreateThread(
        nullptr, 0,
        [](LPVOID event) -> DWORD {
            return WaitForSingleObject(static_cast<HANDLE>(event), INFINITE);
        },
        awaited, 0, &waiterId);
    ASSERT_TRUE(emu::control::waitUntilIdle(5s));

    const HWND window = CreateWindowExA(0, "Static", "mine", WS_POPUP, 0, 0, 10, 10, nullptr,
                                        nullptr, nullptr, nullptr);
    for (int i = 0; i < 50; ++i) {
        SetEvent(other);
        PostMessageA(window, WM_USER, 0, 0);
        startWaitAndClose(1);
    }
    EXPECT_EQ(emu::control::wakeUps(waiterId), 0u);

    SetEvent(awaited);
    ASSERT_EQ(WaitForSingleObject(waiter, 5000), WAIT_OBJECT_0);
    CloseHandle(waiter);
    CloseHandle(other);
    CloseHandle(awaited);
}

}  // namespace
