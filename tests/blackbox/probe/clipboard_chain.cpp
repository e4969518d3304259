// clipboard-viewer, watch-clipboard-chain, stop-watching-chain: the clipboard-viewer chain as
// seen from its front. A viewer that leaves the chain hands its place to the one after it, so a
// watcher that joined before the program stands first again once the program has left; a
// program that vanished without leaving cuts the watcher off.
#include <string>

#include "probe.h"

namespace probe {

namespace {

constexpr wchar_t kWatcherClass[] = L"LornetteProbeChainWatcher";

// The viewer after the watcher, kept in the window's user data.
HWND nextViewer(HWND window) {
    return reinterpret_cast<HWND>(GetWindowLongPtrW(window, GWLP_USERDATA));
}
void setNextViewer(HWND window, HWND next) {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(next));
}

// A well-behaved viewer: it passes every change on and keeps the chain linked when a viewer
// leaves.
LRESULT CALLBACK watcherProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DRAWCLIPBOARD:
            if (const HWND next = nextViewer(window)) {
                SendMessageW(next, message, wParam, lParam);
            }
            return 0;
        case WM_CHANGECBCHAIN:
            if (reinterpret_cast<HWND>(wParam) == nextViewer(window)) {
                setNextViewer(window, reinterpret_cast<HWND>(lParam));
            } else if (const HWND next = nextViewer(window)) {
                SendMessageW(next, message, wParam, lParam);
            }
            return 0;
        case WM_CLOSE:
            ChangeClipboardChain(window, nextViewer(window));
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

ExitCode printClipboardViewer(Arguments) {
    const HWND first = GetClipboardViewer();
    if (!first) {
        printLine("clipboard-viewer none");
    } else if (!IsWindow(first)) {
        printLine("clipboard-viewer " + hwndText(first) + " gone");
    } else {
        printLine("clipboard-viewer " + describe(first));
    }
    return kDone;
}

// A message-only window: no top-level window, so the end of a session, which asks the top-level
// windows, passes the watcher by and it stays to be looked at.
ExitCode watchClipboardChain(Arguments arguments) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = watcherProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWatcherClass;
    const HWND window = RegisterClassExW(&windowClass)
                            ? CreateWindowExW(0, kWatcherClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                              nullptr, GetModuleHandleW(nullptr), nullptr)
                            : nullptr;
    if (!window) {
        complain("cannot create the chain watcher's window");
        return kNotThere;
    }
    setNextViewer(window, SetClipboardViewer(window));
    const OwnedHandle ready = openFile(arguments[0], GENERIC_WRITE, CREATE_ALWAYS);
    if (!ready) {
        complain("cannot write the ready file " + utf8(arguments[0]));
        DestroyWindow(window);
        return kNotThere;
    }
    writeLine(ready.get(), "ready " + hwndText(window));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return kDone;
}

ExitCode stopWatchingChain(Arguments) {
    return closeAndAwait(FindWindowExW(HWND_MESSAGE, nullptr, kWatcherClass, nullptr),
                         "chain watcher");
}

}  // namespace probe
