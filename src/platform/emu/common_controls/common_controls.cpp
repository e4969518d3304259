// The common controls of the emulated desktop, comctl32's part of Windows: their classes, and the
// state each control keeps for as long as its window lives.
#include "platform/emu/common_controls/common_controls.h"

#include "platform/emu/common_controls/list_view.h"
#include "platform/emu/windows/system_classes.h"

namespace emu::detail {

// The list view takes double clicks, as on Windows.
void registerCommonControlClasses(Desktop& desktop) {
    registerSystemClass(desktop, WC_LISTVIEWA, listViewProcedure, CS_DBLCLKS);
    registerSystemClass(desktop, TOOLTIPS_CLASSA, DefWindowProcA);
}

void forgetCommonControl(Desktop& desktop, HWND window) {
    desktop.commonControls.listViews.erase(window);
}

}  // namespace emu::detail

// The classes are there from the start, as for a program that has loaded the controls' library:
// asking for them only checks the request.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
    return controls != nullptr && controls->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}
