#include "platform/emu/windows/system_classes.h"

#include <utility>

#include "platform/emu/windows/dialog_manager.h"

namespace emu::detail {
namespace {

constexpr WORD kButtonClicked = 0;  // BN_CLICKED

// Whether the button was pressed with the mouse and not yet released; set to `pushed`.
bool swapPushed(HWND button, bool pushed) {
    Lock lock = lockDesktop();
    WindowRecord* record = Desktop::instance().windows.find(button);
    if (record == nullptr) {
        return false;
    }
    return std::exchange(record->buttonPushed, pushed);
}

bool inClientArea(HWND window, LPARAM clientPoint) {
    RECT client{};
    GetClientRect(window, &client);
    const int x = static_cast<short>(LOWORD(clientPoint));
    const int y = static_cast<short>(HIWORD(clientPoint));
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void notifyClicked(HWND button) {
    SendMessageA(GetParent(button), WM_COMMAND,
                 static_cast<WPARAM>(MAKELONG(GetDlgCtrlID(button), kButtonClicked)),
                 reinterpret_cast<LPARAM>(button));
}

// A push button is pushed by a press of the left button and clicked when that button is
// released over it, and by the space bar. It takes the second press of a double click as a
// press: two quick clicks are two clicks. Enter never reaches it as a press: in a dialog the
// dialog manager turns Enter into the default button's command before any procedure sees it.
LRESULT CALLBACK buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            swapPushed(window, true);
            return 0;
        case WM_LBUTTONUP:
            if (swapPushed(window, false) && inClientArea(window, lParam)) {
                notifyClicked(window);
            }
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE) {
                notifyClicked(window);
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// The button takes double clicks, as on Windows.
void registerSystemClasses(Desktop& desktop) {
    registerSystemClass(desktop, "#32770", defaultDialogProcedure);
    registerSystemClass(desktop, "Button", buttonProcedure, CS_DBLCLKS);
    registerSystemClass(desktop, "Static", DefWindowProcA);
}

}  // namespace emu::detail
