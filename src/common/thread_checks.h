// The program's thread rules as checks. A record that belongs to the GUI thread keeps a GuiThread,
// which remembers the thread that made it; a procedure whose thread matters checks on entry. A
// broken rule ends the process at once, naming the procedure, where it would otherwise race or
// wait for ever. The checks run in debug builds and in every build that builds the tests (their
// presets compile with NDEBUG, so the build defines LORNETTE_THREAD_CHECKS there).
#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/win32.h"

namespace lornette {

#if defined(LORNETTE_THREAD_CHECKS) || !defined(NDEBUG)
inline constexpr bool kThreadChecks = true;
#else
inline constexpr bool kThreadChecks = false;
#endif

struct GuiThread {
    DWORD id = GetCurrentThreadId();
};

[[noreturn]] inline void threadRuleBroken(const char* procedure, const char* rule) {
    std::fprintf(stderr, "thread rule broken: %s %s\n", procedure, rule);
    std::fflush(stderr);
    std::abort();
}

// On the thread that made `gui`.
inline void expectGuiThread(const GuiThread& gui, const char* procedure) {
    if (kThreadChecks && GetCurrentThreadId() != gui.id) {
        threadRuleBroken(procedure, "runs on the GUI thread only");
    }
}

// On any thread but the one that owns `window`: a call there would wait for a turn that only the
// waiting thread can give.
inline void expectOffThreadOf(HWND window, const char* procedure) {
    if (kThreadChecks && window != nullptr &&
        GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
        threadRuleBroken(procedure, "never runs on the GUI thread");
    }
}

}  // namespace lornette
