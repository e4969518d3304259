#include "main_window/main_window.h"

#include "main_window/popup_menus.h"
#include "main_window/resource_ids.h"
#include "main_window/result_list.h"
#include "main_window/visibility.h"

namespace lornette {

namespace {

constexpr DWORD kMainWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

void setApplicationIcon(HWND window, HINSTANCE instance) {
    const HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(LORNETTE_APPLICATION_ICON));
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void call(const std::function<void()>& handler) {
    if (handler) {
        handler();
    }
}

LRESULT onCreate(MainWindow& record, HWND window, const CREATESTRUCTA& create) {
    record.handle = window;
    setApplicationIcon(window, create.hInstance);
    createMainWindowControls(record, create.hInstance);
    SetTimer(window, kAutomationTimerId, kAutomationIntervalMs, nullptr);
    call(record.handlers.created);
    return 0;
}

void onMenuCommand(MainWindow& record, UINT command) {
    switch (command) {
        case kShowCommand:
            toggleMainWindow(record.handle);
            break;
        case kCloseCommand:
            call(record.handlers.closeChosen);
            break;
        case kTickAllCommand:
            call(record.handlers.tickAllChosen);
            break;
        case kUntickAllCommand:
            call(record.handlers.untickAllChosen);
            break;
        default:
            break;
    }
}

void onCommand(MainWindow& record, WPARAM wParam, LPARAM lParam) {
    const bool fromControl = lParam != 0;
    if (!fromControl) {
        onMenuCommand(record, LOWORD(wParam));
    } else if (LOWORD(wParam) == kDownloadButtonId && HIWORD(wParam) == BN_CLICKED) {
        call(record.handlers.downloadClicked);
    }
}

LRESULT onNotify(MainWindow& record, NMHDR& notice) {
    if (notice.hwndFrom != record.list.control) {
        return 0;
    }
    if (notice.code == static_cast<UINT>(NM_RCLICK)) {
        showPopupMenuBesideCursor(record.handle, listMenu());
    } else {
        resultList::onNotify(record.list, notice);
    }
    // Nothing here needs to hear of rows one by one as they go: answering so spares the list a
    // notice per row, each through this window's whole procedure chain, when it is destroyed.
    return notice.code == static_cast<UINT>(LVN_DELETEALLITEMS) ? TRUE : 0;
}

// The record that came with the window's creation; none before it came.
MainWindow* recordOf(HWND window) {
    return reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

}  // namespace

MainWindow& mainWindowOf(HWND window) {
    return *recordOf(window);
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(
                              reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams));
    }
    MainWindow* const record = recordOf(window);
    if (record == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_CREATE:
            return onCreate(*record, window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
        case WM_TIMER:
            if (wParam == kAutomationTimerId) {
                call(record->handlers.timerTick);
            } else if (wParam == kAppendRowsTimerId) {
                resultList::onAppendRowsTurn(record->list);
            }
            return 0;
        case WM_COMMAND:
            onCommand(*record, wParam, lParam);
            return 0;
        case WM_NOTIFY:
            return onNotify(*record, *reinterpret_cast<NMHDR*>(lParam));
        case WM_CLOSE:
            if (!onMainWindowCanClose(window)) {
                return 0;
            }
            break;
        case WM_QUERYENDSESSION:
            // The program keeps nothing that the end of the session could lose.
            return TRUE;
        case WM_ENDSESSION:
            // Windows may end the process any time once this returns.
            if (wParam != FALSE) {
                call(record->handlers.sessionEnding);
            }
            return 0;
        case resultList::kHandOverRowsMessage:
            return resultList::onHandOverRows(record->list, lParam);
        case resultList::kAppendRowsMessage:
            resultList::onAppendRowsTurn(record->list);
            return 0;
        case WM_DESTROY:
            call(record->handlers.destroyed);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND createMainWindow(HINSTANCE instance, MainWindow& record) {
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
                           &record);
}

}  // namespace lornette
