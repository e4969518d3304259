// The desktop's record of the threads it started: in start order, with their processes, marked
// when they end, and kept until the next reset.
#include <chrono>
#include <vector>

#include "support/emulated_desktop.h"

namespace {

using namespace std::chrono_literals;
using test_support::EmulatedDesktopTest;

TEST_F(EmulatedDesktopTest, StartedThreadsAreRecordedInStartOrderUntilReset) {
    const HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD first = 0;
    DWORD second = 0;
    const HANDLE ending = CreateThread(
        nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0, &first);
    const auto waitForRelease = [](LPVOID event) -> DWORD {
        return WaitForSingleObject(static_cast<HANDLE>(event), INFINITE);
    };
    const HANDLE waiting = CreateThread(nullptr, 0, waitForRelease, release, 0, &second);
    ASSERT_EQ(WaitForSingleObject(ending, INFINITE), WAIT_OBJECT_0);
    const DWORD launched = emu::control::launchProcess("C:\\Tools\\quick.exe", [] { return 0; });
    ASSERT_TRUE(emu::control::waitForExit(launched, 10s));
    ASSERT_TRUE(emu::control::waitUntilIdle(10s));

    const DWORD own = emu::control::defaultProcessId();
    std::vector<emu::control::StartedThread> started = emu::control::startedThreads();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0].threadId, first);
    EXPECT_EQ(started[0].processId, own);
    EXPECT_TRUE(started[0].ended);
    EXPECT_EQ(started[1].threadId, second);
    EXPECT_EQ(started[1].processId, own);
    EXPECT_FALSE(started[1].ended) << "it still waits";
    EXPECT_EQ(started[2].processId, launched) << "the launched process's main thread";

    SetEvent(release);
    ASSERT_EQ(WaitForSingleObject(waiting, INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(emu::control::waitUntilIdle(10s));
    started = emu::control::startedThreads();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_TRUE(started[1].ended);

    CloseHandle(ending);
    CloseHandle(waiting);
    CloseHandle(release);
    emu::control::reset();
    EXPECT_TRUE(emu::control::startedThreads().empty());
}

}  // namespace
