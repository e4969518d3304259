#include "automation/message_pump.h"

#include <algorithm>

#include "platform/handle_owners.h"

namespace lornette {

namespace {

constexpr DWORD kAllMessageKinds = 0xFF;  // key, mouse, posted, timer, paint, sent, hot-key
constexpr LONGLONG kTimerUnitsPerMillisecond = 10000;
// The step of the fallback wait when even a plain message wait fails: it still blocks, it never
// spins.
constexpr DWORD kFallbackStepMs = 10;

void dispatchOne(const MSG& message, const PreTranslate& preTranslate) {
    if (preTranslate && preTranslate(message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

// Timer and wait as the platform offers them; false when either fails, the time left then to
// waitWithoutTimer.
bool waitOnTimer(DWORD milliseconds, const PreTranslate& preTranslate) {
    const KernelHandleOwner timer(CreateWaitableTimerA(nullptr, FALSE, nullptr));
    if (!timer) {
        return false;
    }
    LARGE_INTEGER due{};
    due.QuadPart = -static_cast<LONGLONG>(milliseconds) * kTimerUnitsPerMillisecond;
    if (!SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE)) {
        return false;
    }
    HANDLE handles[] = {timer.get()};
    for (;;) {
        const DWORD result =
            MsgWaitForMultipleObjects(1, handles, FALSE, INFINITE, kAllMessageKinds);
        if (result == WAIT_OBJECT_0) {
            return true;
        }
        if (result == WAIT_FAILED) {
            return false;
        }
        pumpPendingMessages(preTranslate);
    }
}

void waitWithoutTimer(DWORD start, DWORD milliseconds, const PreTranslate& preTranslate) {
    for (DWORD elapsed = GetTickCount() - start; elapsed < milliseconds;
         elapsed = GetTickCount() - start) {
        const DWORD left = milliseconds - elapsed;
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, left, kAllMessageKinds) == WAIT_FAILED) {
            Sleep(std::min(left, kFallbackStepMs));
        }
        pumpPendingMessages(preTranslate);
    }
}

}  // namespace

void pumpPendingMessages(const PreTranslate& preTranslate) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) && message.message != WM_QUIT) {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            return;
        }
        // A handler of a sent message may have asked to quit between the two looks.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatchOne(message, preTranslate);
    }
}

void waitPumping(DWORD milliseconds, const PreTranslate& preTranslate) {
    const DWORD start = GetTickCount();
    if (!waitOnTimer(milliseconds, preTranslate)) {
        waitWithoutTimer(start, milliseconds, preTranslate);
    }
}

}  // namespace lornette
