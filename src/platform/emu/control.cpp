// The test-facing control of the emulated desktop: processes and observation.
#include "platform/emu/control.h"

#include "platform/emu/desktop.h"
#include "platform/emu/dialog_manager.h"

#include <filesystem>

using namespace emu::detail;

namespace emu::control {

namespace {

std::shared_ptr<ProcessRecord> findProcess(Desktop& desktop, DWORD processId) {
    for (const auto& process : desktop.processes) {
        if (process->id == processId) {
            return process;
        }
    }
    return nullptr;
}

}  // namespace

DWORD launchProcess(const std::string& imagePath, std::function<int()> entry) {
    return launchProcess(imagePath, std::move(entry), LaunchOptions{});
}

namespace {

// How long a start waits for the threads of an ended run of a once-per-host program to finish.
constexpr std::chrono::seconds kEndedRunBound{10};

// Whether a once-per-host program may start now: no run of it holds the key, or the run that
// holds it has ended and its threads finish within the bound.
bool oncePerHostKeyFree(Desktop& desktop, Lock& lock, const std::string& key) {
    return desktop.changed.wait_for(lock, kEndedRunBound, [&] {
        const auto holder = desktop.oncePerHostHolders.find(key);
        if (holder == desktop.oncePerHostHolders.end()) {
            return true;
        }
        const auto process = findProcess(desktop, holder->second);
        if (!process) {
            desktop.oncePerHostHolders.erase(holder);
            return true;
        }
        if (!process->ended) {
            return true;  // running: refused below at once
        }
        return false;
    }) && !desktop.oncePerHostHolders.contains(key);
}

}  // namespace

DWORD launchProcess(const std::string& imagePath, std::function<int()> entry,
                    const LaunchOptions& options) {
    Desktop& desktop = Desktop::instance();
    joinFinishedHostThreads(desktop);
    Lock lock = lockDesktop();
    if (!options.oncePerHostKey.empty() &&
        !oncePerHostKeyFree(desktop, lock, options.oncePerHostKey)) {
        return 0;
    }
    auto process = desktop.newProcess(imagePath);
    if (!options.oncePerHostKey.empty()) {
        process->oncePerHostKey = options.oncePerHostKey;
        desktop.oncePerHostHolders[options.oncePerHostKey] = process->id;
    }
    std::error_code ignored;
    std::filesystem::create_directories(
        std::filesystem::path(toHostPath(desktop, *process, imagePath)).parent_path(), ignored);
    desktop.lastInputProcess = process->id;  // the user started it
    desktop.foregroundAllowed.clear();
    desktop.foregroundAllowedToAny = false;
    auto mainThread = desktop.newThread(process);
    desktop.startHostThread(mainThread, [entry = std::move(entry)] {
        const int code = entry();
        ExitProcess(static_cast<UINT>(code));
    });
    return process->id;
}

std::optional<UINT> exitCode(DWORD processId) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const auto process = findProcess(desktop, processId);
    if (!process || !process->ended) {
        return std::nullopt;
    }
    return process->exitCode;
}

bool waitForExit(DWORD processId, std::chrono::milliseconds timeout) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const auto process = findProcess(desktop, processId);
    return process &&
           desktop.changed.wait_for(lock, timeout, [&] { return process->ended.load(); });
}

void terminateProcess(DWORD processId, UINT code) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (const auto process = findProcess(desktop, processId)) {
        desktop.endProcess(lock, *process, code);
    }
}

std::vector<InjectedInput> injectedInput() {
    Lock lock = lockDesktop();
    return Desktop::instance().injectedInput;
}

std::vector<HWND> foregroundRequests() {
    Lock lock = lockDesktop();
    return Desktop::instance().foregroundRequests;
}

void recordMessages(HWND window) {
    Lock lock = lockDesktop();
    if (WindowRecord* record = Desktop::instance().find(window)) {
        record->recording = true;
    }
}

std::vector<RecordedMessage> recordedMessages(HWND window) {
    Lock lock = lockDesktop();
    return Desktop::instance().recordedMessages[window];
}

std::vector<RecordedMessage> postedMessages(HWND window) {
    Lock lock = lockDesktop();
    return Desktop::instance().postedMessages[window];
}

std::vector<DWORD> foregroundRequestTimes() {
    Lock lock = lockDesktop();
    return Desktop::instance().foregroundRequestTimes;
}

// --- Foreign programs ---------------------------------------------------------------------------

struct ForeignProgram::State {
    std::shared_ptr<ProcessRecord> process;
    std::shared_ptr<ThreadRecord> thread;
};

ForeignProgram::ForeignProgram(const std::string& imagePath) : state_(std::make_shared<State>()) {
    Desktop& desktop = Desktop::instance();
    joinFinishedHostThreads(desktop);
    Lock lock = lockDesktop();
    state_->process = desktop.newProcess(imagePath);
    state_->thread = desktop.newThread(state_->process);
    desktop.startHostThread(state_->thread, [] {
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0)) {
            dispatchThroughDialogManager(message);
        }
    });
}

ForeignProgram::~ForeignProgram() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    desktop.endProcess(lock, *state_->process, 0);
}

DWORD ForeignProgram::processId() const {
    return state_->process->id;
}

DWORD ForeignProgram::threadId() const {
    return state_->thread->id;
}

void ForeignProgram::run(const std::function<void()>& work) {
    Lock lock = lockDesktop();
    runOnThread(lock, state_->thread, [&work]() -> LRESULT {
        work();
        return 0;
    });
}

void ForeignProgram::settle() {
    run([] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            dispatchThroughDialogManager(message);
        }
    });
}

HWND ForeignProgram::createWindow(const std::string& className, const std::string& title,
                                  DWORD style, RECT rect, HWND parent) {
    HWND created = nullptr;
    run([&] {
        created = CreateWindowExA(0, className.c_str(), title.c_str(), style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                  nullptr, nullptr);
    });
    return created;
}

namespace {

// What a modeless dialog's procedure does when it is ended by OK or Cancel.
LRESULT CALLBACK foreignDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        DestroyWindow(dialog);
        return 0;
    }
    return defaultDialogProcedure(dialog, message, wParam, lParam);
}

}  // namespace

HWND ForeignProgram::createDialog(const std::string& title, DWORD style, RECT rect) {
    HWND dialog = createWindow("#32770", title, style, rect);
    run([&] {
        SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(foreignDialogProcedure));
    });
    return dialog;
}

HWND ForeignProgram::createControl(const std::string& className, const std::string& title,
                                   DWORD style, RECT rect, HWND parent, int id) {
    HWND created = nullptr;
    run([&] {
        created =
            CreateWindowExA(0, className.c_str(), title.c_str(), style, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, parent,
                            reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
    });
    return created;
}

}  // namespace emu::control
