// The clipboard's viewer chain. The desktop knows only the chain's first viewer; every viewer
// keeps its successor and passes the chain's messages on itself.
#include "platform/emu/desktop/desktop.h"
#include "platform/emu/kernel/threads.h"
#include "platform/emu/windows/messaging.h"
#include "platform/emu/windows/window_manager.h"

using namespace emu::detail;

// The window becomes the chain's first viewer and at once gets WM_DRAWCLIPBOARD; the result is
// the viewer that was first before, its successor.
HWND SetClipboardViewer(HWND newViewer) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    if (findWindowOrFail(desktop, self, newViewer) == nullptr) {
        return nullptr;
    }
    ClipboardState& clipboard = desktop.clipboard;
    const HWND next = clipboard.firstViewer;
    clipboard.firstViewer = newViewer;
    sendNotifyMessage(lock, newViewer, WM_DRAWCLIPBOARD, 0, 0);
    return next;
}

HWND GetClipboardViewer() {
    Lock lock = lockDesktop();
    return Desktop::instance().clipboard.firstViewer;
}

// Removing the first viewer needs no message: its successor becomes first. Otherwise the first
// viewer gets WM_CHANGECBCHAIN, and the chain passes it on to the removed window's predecessor.
BOOL ChangeClipboardChain(HWND removed, HWND newNext) {
    HWND first = nullptr;
    {
        Desktop& desktop = Desktop::instance();
        Lock lock = lockDesktop();
        ClipboardState& clipboard = desktop.clipboard;
        if (clipboard.firstViewer == removed || clipboard.firstViewer == nullptr) {
            if (clipboard.firstViewer == removed) {
                clipboard.firstViewer = newNext;
            }
            return TRUE;
        }
        first = clipboard.firstViewer;
    }
    return SendMessageA(first, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(removed),
                        reinterpret_cast<LPARAM>(newNext)) != 0
               ? TRUE
               : FALSE;
}

namespace emu::control {

namespace {

constexpr const char* kMisbehavingViewerImage = "C:\\Program Files\\Viewer\\viewer.exe";
constexpr const char* kMisbehavingViewerClass = "MisbehavingClipboardViewer";

// Keeps the chain's messages to itself.
LRESULT CALLBACK misbehavingViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWCLIPBOARD || message == WM_CHANGECBCHAIN) {
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT joinAsMisbehavingViewer() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = misbehavingViewerProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kMisbehavingViewerClass;
    RegisterClassExA(&windowClass);
    const HWND viewer = CreateWindowExA(0, kMisbehavingViewerClass, "", WS_POPUP, 0, 0, 10, 10,
                                        nullptr, nullptr, windowClass.hInstance, nullptr);
    SetClipboardViewer(viewer);
    return reinterpret_cast<LRESULT>(viewer);
}

}  // namespace

HWND firstClipboardViewer() {
    return GetClipboardViewer();
}

HWND breakClipboardChain() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const auto process = desktop.newProcess(kMisbehavingViewerImage);
    const auto thread = desktop.newThread(process);
    startHostThread(desktop, thread, [] {
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0)) {
            DispatchMessageA(&message);
        }
    });
    return reinterpret_cast<HWND>(runOnThread(lock, thread, joinAsMisbehavingViewer));
}

}  // namespace emu::control
