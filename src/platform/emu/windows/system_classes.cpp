#include "platform/emu/windows/system_classes.h"

#include "platform/emu/windows/dialog_manager.h"

namespace emu::detail {
namespace {

constexpr WORD kButtonClicked = 0;  // BN_CLICKED

// A button is pressed by a click and by the space bar. Enter never reaches it as a press: in a
// dialog the dialog manager turns Enter into the default button's command before any procedure
// sees it.
LRESULT CALLBACK buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool pressed = message == WM_LBUTTONUP || (message == WM_KEYUP && wParam == 0x20);
    if (pressed) {
        const HWND parent = GetParent(window);
        const int id = GetDlgCtrlID(window);
        SendMessageA(parent, WM_COMMAND, static_cast<WPARAM>(MAKELONG(id, kButtonClicked)),
                     reinterpret_cast<LPARAM>(window));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void registerSystemClasses(Desktop& desktop) {
    registerSystemClass(desktop, "#32770", defaultDialogProcedure);
    registerSystemClass(desktop, "Button", buttonProcedure);
    registerSystemClass(desktop, "Static", DefWindowProcA);
    registerListViewClass(desktop);
}

}  // namespace emu::detail
