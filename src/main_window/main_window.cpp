#include "main_window/main_window.h"

#include "main_window/popup_menus.h"
#include "main_window/resource_ids.h"
#include "main_window/result_list.h"
#include "main_window/visibility.h"

namespace lornette {

HWND mainWindow = nullptr;
HWND downloadButton = nullptr;
MainWindowHandlers mainWindowHandlers;

namespace {

constexpr DWORD kMainWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

void setApplicationIcon(HWND window, HINSTANCE instance) {
    const HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(LORNETTE_APPLICATION_ICON));
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void call(void (*handler)()) {
    if (handler != nullptr) {
        handler();
    }
}

LRESULT onCreate(HWND window, const CREATESTRUCTA& create) {
    mainWindow = window;
    setApplicationIcon(window, create.hInstance);
    createMainWindowControls(window, create.hInstance);
    SetTimer(window, kAutomationTimerId, kAutomationIntervalMs, nullptr);
    call(mainWindowHandlers.created);
    return 0;
}

void onMenuCommand(UINT command) {
    switch (command) {
        case kShowCommand:
            toggleMainWindow();
            break;
        case kCloseCommand:
            call(mainWindowHandlers.closeChosen);
            break;
        case kTickAllCommand:
            call(mainWindowHandlers.tickAllChosen);
            break;
        case kUntickAllCommand:
            call(mainWindowHandlers.untickAllChosen);
            break;
        default:
            break;
    }
}

void onCommand(WPARAM wParam, LPARAM lParam) {
    const bool fromControl = lParam != 0;
    if (!fromControl) {
        onMenuCommand(LOWORD(wParam));
    } else if (LOWORD(wParam) == kDownloadButtonId && HIWORD(wParam) == BN_CLICKED) {
        call(mainWindowHandlers.downloadClicked);
    }
}

LRESULT onNotify(NMHDR& notice) {
    if (notice.hwndFrom != resultList::window) {
        return 0;
    }
    if (notice.code == static_cast<UINT>(NM_RCLICK)) {
        showPopupMenuBesideCursor(listMenu());
    } else {
        resultList::onNotify(notice);
    }
    // Nothing here needs to hear of rows one by one as they go: answering so spares the list a
    // notice per row, each through this window's whole procedure chain, when it is destroyed.
    return notice.code == static_cast<UINT>(LVN_DELETEALLITEMS) ? TRUE : 0;
}

}  // namespace

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return onCreate(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
        case WM_TIMER:
            if (wParam == kAutomationTimerId) {
                call(mainWindowHandlers.timerTick);
            } else if (wParam == kAppendRowsTimerId) {
                resultList::onAppendRowsTurn();
            }
            return 0;
        case WM_COMMAND:
            onCommand(wParam, lParam);
            return 0;
        case WM_NOTIFY:
            return onNotify(*reinterpret_cast<NMHDR*>(lParam));
        case WM_CLOSE:
            if (!onMainWindowCanClose()) {
                return 0;
            }
            break;
        case WM_QUERYENDSESSION:
            // The program keeps nothing that the end of the session could lose.
            return TRUE;
        case WM_ENDSESSION:
            // Windows may end the process any time once this returns.
            if (wParam != FALSE) {
                call(mainWindowHandlers.sessionEnding);
            }
            return 0;
        case resultList::kHandOverRowsMessage:
            return resultList::onHandOverRows(lParam);
        case resultList::kAppendRowsMessage:
            resultList::onAppendRowsTurn();
            return 0;
        case WM_DESTROY:
            call(mainWindowHandlers.destroyed);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND createMainWindow(HINSTANCE instance) {
    const HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(LORNETTE_APPLICATION_ICON));
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hIconSm = icon;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kMainWindowClassName;
    RegisterClassExA(&windowClass);

    // Centred on the primary screen, each half with its remainder dropped.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - kMainWindowWidth) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - kMainWindowHeight) / 2;
    return CreateWindowExA(0, kMainWindowClassName, kMainWindowCaption, kMainWindowStyle, left, top,
                           kMainWindowWidth, kMainWindowHeight, nullptr, nullptr, instance,
                           nullptr);
}

}  // namespace lornette
