// The dialog manager: what a dialog's message loop does with keys before dispatching them. Enter
// anywhere in a dialog becomes the command of its default push button (IDOK when it has none),
// Esc becomes the command IDCANCEL; the control that had the key never sees it.
#include "platform/emu/windows/dialog_manager.h"

#include "platform/emu/windows/window_manager.h"

using namespace emu::detail;

namespace {

constexpr const char* kDialogClass = "#32770";
constexpr LONG_PTR kButtonTypeMask = 0x0F;

HWND firstDefaultPushButton(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = {};
        GetClassNameA(child, className, sizeof(className));
        const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
        if (equalIgnoringAsciiCase(className, "Button") &&
            (style & kButtonTypeMask) == BS_DEFPUSHBUTTON) {
            return child;
        }
    }
    return nullptr;
}

int defaultCommandId(HWND dialog) {
    const auto answer = static_cast<DWORD>(SendMessageA(dialog, DM_GETDEFID, 0, 0));
    return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK;
}

void sendCommand(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(MAKELONG(id, BN_CLICKED)),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace

namespace emu::detail {

LRESULT CALLBACK defaultDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == DM_GETDEFID) {
        const HWND button = firstDefaultPushButton(dialog);
        return button != nullptr ? MAKELONG(GetDlgCtrlID(button), DC_HASDEFID) : 0;
    }
    return DefWindowProcA(dialog, message, wParam, lParam);
}

HWND dialogAround(HWND window) {
    Lock lock = lockDesktop();
    Desktop& desktop = Desktop::instance();
    const HWND top = topLevelAncestor(desktop, window);
    const WindowRecord* record = desktop.windows.find(top);
    return record != nullptr && record->windowClass->name == kDialogClass ? top : nullptr;
}

void dispatchThroughDialogManager(const MSG& message) {
    MSG copy = message;
    const HWND dialog = dialogAround(message.hwnd);
    if (dialog != nullptr && IsDialogMessageA(dialog, &copy)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

}  // namespace emu::detail

BOOL IsDialogMessageA(HWND dialog, LPMSG message) {
    if (message == nullptr || dialog == nullptr ||
        (message->hwnd != dialog && !IsChild(dialog, message->hwnd))) {
        return FALSE;
    }
    if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
        sendCommand(dialog, defaultCommandId(dialog));
    } else if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) {
        sendCommand(dialog, IDCANCEL);
    } else {
        TranslateMessage(message);
        DispatchMessageA(message);
    }
    return TRUE;
}
