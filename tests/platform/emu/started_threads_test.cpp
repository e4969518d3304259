// The desktop's record of the threads it started: in start order, with their processes, marked
// when they end, and kept until the next reset; and the stacks CreateThread's threads reserve.
#include <pthread.h>

#include <chrono>
#include <cstddef>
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

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;

struct ReservationCase {
    std::size_t stackSize;
    DWORD flags;
    std::size_t reserved;
};

// "Thread Stack Size": with STACK_SIZE_PARAM_IS_A_RESERVATION the size is the reservation, up to
// the allocation granularity (64 KiB); without it the size is what to commit at first, and the
// reservation stays the image's default (1 MiB, the linker's) unless the commit is as large, when
// it is the commit rounded up to a whole MiB. No size at all: the default.
TEST_F(EmulatedDesktopTest, CreateThreadReservesTheStackAsWindowsRoundsIt) {
    const ReservationCase cases[] = {
        {0, 0, kMiB},
        {0, STACK_SIZE_PARAM_IS_A_RESERVATION, kMiB},
        {256 * kKiB, STACK_SIZE_PARAM_IS_A_RESERVATION, 256 * kKiB},
        {100'000, STACK_SIZE_PARAM_IS_A_RESERVATION, 128 * kKiB},
        {1, STACK_SIZE_PARAM_IS_A_RESERVATION, 64 * kKiB},
        {3 * kMiB + 1, STACK_SIZE_PARAM_IS_A_RESERVATION, 3 * kMiB + 64 * kKiB},
        {256 * kKiB, 0, kMiB},
        {kMiB - 1, 0, kMiB},
        {kMiB + 1, 0, 2 * kMiB},
        {3 * kMiB, 0, 3 * kMiB},
    };
    for (const ReservationCase& c : cases) {
        DWORD id = 0;
        const HANDLE thread = CreateThread(
            nullptr, c.stackSize, [](LPVOID) -> DWORD { return 0; }, nullptr, c.flags, &id);
        ASSERT_NE(thread, nullptr);
        ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
        CloseHandle(thread);
        const std::vector<emu::control::StartedThread> started = emu::control::startedThreads();
        ASSERT_FALSE(started.empty());
        EXPECT_EQ(started.back().threadId, id);
        EXPECT_EQ(started.back().stackReservation, c.reserved)
            << c.stackSize << " bytes, flags " << c.flags;
    }
}

// The host thread behind it keeps to that stack, give or take the host's own share and what a
// sanitizer's code takes more: far less than the host's default of several MiB.
TEST_F(EmulatedDesktopTest, TheHostThreadHasTheStackThatWasReserved) {
    std::size_t hostStack = 0;
    const HANDLE thread = CreateThread(
        nullptr, 256 * kKiB,
        [](LPVOID result) -> DWORD {
            pthread_attr_t attributes;
            pthread_getattr_np(pthread_self(), &attributes);
            pthread_attr_getstacksize(&attributes, static_cast<std::size_t*>(result));
            pthread_attr_destroy(&attributes);
            return 0;
        },
        &hostStack, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_GE(hostStack, 256 * kKiB);
    EXPECT_LE(hostStack, 4 * 256 * kKiB + 128 * kKiB);
}

// A process whose address space has no room for another stack: CreateThread fails, nothing
// starts and nothing is recorded, until thread starts work again.
TEST_F(EmulatedDesktopTest, AFailedThreadStartStartsNothing) {
    const auto quick = [](LPVOID) -> DWORD { return 0; };
    emu::control::setThreadStartsFail(true);
    SetLastError(0);
    EXPECT_EQ(CreateThread(nullptr, 0, quick, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_TRUE(emu::control::startedThreads().empty());

    emu::control::setThreadStartsFail(false);
    const HANDLE thread = CreateThread(nullptr, 0, quick, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_EQ(emu::control::startedThreads().size(), 1u);
}

}  // namespace
