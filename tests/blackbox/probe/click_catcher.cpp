// catch-clicks, stop-catching: a window under every other one that writes down each mouse press it
// receives, so a script learns which clicks went past the program's windows. Start it before the
// windows it is to lie under are shown (see kBottomCheckMs).
#include <memory>
#include <string>
#include <type_traits>

#include "probe.h"

namespace probe {

namespace {

constexpr wchar_t kCatcherClass[] = L"LornetteProbeClickCatcher";
constexpr wchar_t kCatcherTitle[] = L"Lornette probe click catcher";
// Plain and unlike anything the program draws, so it stands out in screenshots.
constexpr COLORREF kCatcherColour = RGB(0x2e, 0x6b, 0x8f);
// Wine raises a newly shown window once the display reports it mapped, past the window's own
// wishes, so the catcher looks at its place a few times a second. That keeps the platform's
// z-order right; without a window manager Wine does not restack the X windows to match, so the
// catcher lies under the X windows of the windows shown after it only.
constexpr UINT_PTR kBottomTimerId = 1;
constexpr UINT kBottomCheckMs = 100;
constexpr DWORD kSettleWaitMs = 5000;

struct ObjectDeleter {
    void operator()(HBRUSH brush) const { DeleteObject(brush); }
};
using OwnedBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, ObjectDeleter>;

struct Press {
    UINT message;
    const char* name;
    bool nonClient;
};
constexpr Press kPresses[] = {
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN", false},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN", false},
    {WM_MBUTTONDOWN, "WM_MBUTTONDOWN", false},
    {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN", true},
    {WM_NCRBUTTONDOWN, "WM_NCRBUTTONDOWN", true},
    {WM_NCMBUTTONDOWN, "WM_NCMBUTTONDOWN", true},
    {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK", true},
    {WM_NCRBUTTONDBLCLK, "WM_NCRBUTTONDBLCLK", true},
    {WM_NCMBUTTONDBLCLK, "WM_NCMBUTTONDBLCLK", true},
};

const Press* findPress(UINT message) {
    for (const Press& press : kPresses) {
        if (press.message == message) {
            return &press;
        }
    }
    return nullptr;
}

std::string hitTestName(LRESULT code) {
    switch (code) {
        case HTCLIENT:
            return "HTCLIENT";
        case HTCAPTION:
            return "HTCAPTION";
        case HTNOWHERE:
            return "HTNOWHERE";
        case HTBORDER:
            return "HTBORDER";
        case HTSYSMENU:
            return "HTSYSMENU";
        case HTCLOSE:
            return "HTCLOSE";
        default:
            return "HT" + std::to_string(code);
    }
}

// "click <message> <hit-test> <screen x>,<screen y>"
std::string pressLine(HWND window, const Press& press, WPARAM wParam, LPARAM lParam) {
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    LRESULT hitTest = static_cast<LRESULT>(wParam);
    if (!press.nonClient) {
        ClientToScreen(window, &point);
        hitTest = HTCLIENT;
    }
    return std::string{"click "} + press.name + ' ' + hitTestName(hitTest) + ' ' +
           std::to_string(point.x) + ',' + std::to_string(point.y);
}

bool atBottom(HWND window) {
    return GetWindow(window, GW_HWNDLAST) == window;
}

void sendToBottom(HWND window) {
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Whatever moves the window, it goes back under every other window and takes no activation.
void keepAtBottom(LPARAM lParam) {
    WINDOWPOS* const position = reinterpret_cast<WINDOWPOS*>(lParam);
    position->hwndInsertAfter = HWND_BOTTOM;
    position->flags |= SWP_NOACTIVATE;
}

LRESULT CALLBACK catcherProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    switch (message) {
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_WINDOWPOSCHANGING:
            keepAtBottom(lParam);
            return 0;
        case WM_TIMER:
            if (!atBottom(window)) {
                sendToBottom(window);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    const HANDLE record = reinterpret_cast<HANDLE>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (const Press* press = findPress(message); press && record) {
        writeLine(record, pressLine(window, *press, wParam, lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool registerCatcherClass(HBRUSH background) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = catcherProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = kCatcherClass;
    return RegisterClassExW(&windowClass) != 0;
}

HWND createCatcher(HANDLE record) {
    const HWND window =
        CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kCatcherClass, kCatcherTitle, WS_POPUP,
                        0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                        nullptr, GetModuleHandleW(nullptr), record);
    if (window) {
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
        SetTimer(window, kBottomTimerId, kBottomCheckMs, nullptr);
    }
    return window;
}

void dispatchPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

// Lets the window's first messages through, which hands its showing on to the display, until the
// window stays at the bottom; only then is the script told it may click.
bool settle(HWND window) {
    const DWORD start = GetTickCount();
    int stillAtBottom = 0;
    while (stillAtBottom < 3 && GetTickCount() - start < kSettleWaitMs) {
        sendToBottom(window);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kBottomCheckMs, QS_ALLINPUT);
        dispatchPending();
        stillAtBottom = atBottom(window) ? stillAtBottom + 1 : 0;
    }
    return stillAtBottom > 0;
}

void runMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
}

}  // namespace

ExitCode catchClicks(Arguments arguments) {
    if (FindWindowW(kCatcherClass, nullptr)) {
        complain("a click catcher is already up");
        return kNotThere;
    }
    const OwnedHandle record = openFile(arguments[0], FILE_APPEND_DATA, OPEN_ALWAYS);
    if (!record) {
        complain("cannot open the record file " + utf8(arguments[0]));
        return kNotThere;
    }
    const OwnedBrush background{CreateSolidBrush(kCatcherColour)};
    const HWND window =
        registerCatcherClass(background.get()) ? createCatcher(record.get()) : nullptr;
    if (!window) {
        complain("cannot create the click catcher's window");
        return kNotThere;
    }
    if (!settle(window)) {
        complain("the click catcher does not stay under the other windows");
    }
    const OwnedHandle ready = openFile(arguments[1], GENERIC_WRITE, CREATE_ALWAYS);
    if (!ready) {
        complain("cannot write the ready file " + utf8(arguments[1]));
        DestroyWindow(window);
        return kNotThere;
    }
    writeLine(ready.get(), "ready " + hwndText(window));
    runMessageLoop();
    return kDone;
}

ExitCode stopCatching(Arguments) {
    return closeAndAwait(FindWindowW(kCatcherClass, nullptr), "click catcher");
}

}  // namespace probe
