#include "app/single_instance.h"

#include "app/event_wiring.h"
#include "app/process_lookup.h"
#include "app/shutdown.h"
#include "automation/message_pump.h"
#include "automation/window_queries.h"

namespace lornette {

namespace {

constexpr DWORD kWindowSearchBudgetMs = 100;

std::string ownExecutableName() {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string full = path;
    const auto slash = full.find_last_of('\\');
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

void bringRunningInstanceForward(const PreTranslate& preTranslate) {
    // This process carries the same name and may come first in the process list; its own window
    // is still hidden, so it is passed over in favour of the running instance.
    const DWORD running = findProcessByExeName(ownExecutableName(), GetCurrentProcessId());
    if (running == 0) {
        return;
    }
    if (const HWND window = findProcessWindow(running, kWindowSearchBudgetMs, preTranslate)) {
        activateWindow(window);
    }
}

}  // namespace

void ensureSingleInstance(ProgramState& state, const std::string& eventName) {
    // The handle of an existing event is left open to the end of the process.
    if (OpenEventA(EVENT_ALL_ACCESS, FALSE, eventName.c_str()) != nullptr) {
        bringRunningInstanceForward(programPreTranslation(state));
        endProgram(state, 0);
    }
    // Held, never closed, for the life of the process: its existence is the whole signal.
    CreateEventA(nullptr, FALSE, FALSE, eventName.c_str());
}

HWND findProcessWindow(DWORD processId, DWORD budgetMs, const PreTranslate& preTranslate) {
    const DWORD start = GetTickCount();
    HWND window = nullptr;
    while (GetTickCount() - start < budgetMs) {
        // After the last window the search starts again from the top.
        window = FindWindowExA(nullptr, window, nullptr, nullptr);
        if (window != nullptr && IsWindow(window) && windowVisible(window) == 1 &&
            windowProcessId(window) == processId) {
            return window;
        }
        pumpPendingMessages(preTranslate);
    }
    return nullptr;
}

void activateWindow(HWND window) {
    if (IsIconic(window)) {
        OpenIcon(window);
    }
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace lornette
