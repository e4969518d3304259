// Programs of the test side that stand for other programs on the desktop: a process with a thread
// that pumps messages, with windows, dialogs and controls made on that thread.
#include "platform/emu/control.h"
#include "platform/emu/kernel/threads.h"
#include "platform/emu/windows/dialog_manager.h"
#include "platform/emu/windows/messaging.h"

using namespace emu::detail;

namespace emu::control {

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
    startHostThread(desktop, state_->thread, [] {
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0)) {
            dispatchThroughDialogManager(message);
        }
    });
}

ForeignProgram::~ForeignProgram() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    endProcess(desktop, lock, *state_->process, 0);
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
