// The list view's window procedure: each message it knows goes to its handler, the rest to the
// default window procedure.
#include <algorithm>
#include <iterator>

#include "platform/emu/common_controls/list_view.h"

namespace emu::detail {
namespace {

using Handler = LRESULT (*)(HWND window, WPARAM wParam, LPARAM lParam);
struct Route {
    UINT message;
    Handler handle;
};

LRESULT onLeftButtonDown(HWND window, WPARAM, LPARAM clientPoint) {
    endTip(window);
    pressAt(window, clientPoint, false);
    return 0;
}

// NM_DBLCLK comes at the second press of a double click.
LRESULT onLeftButtonDoubleClick(HWND window, WPARAM, LPARAM clientPoint) {
    endTip(window);
    pressAt(window, clientPoint, true);
    notifyClick(window, NM_DBLCLK, clientPoint);
    return 0;
}

// NM_CLICK comes when the left button goes up after a press.
LRESULT onLeftButtonUp(HWND window, WPARAM, LPARAM clientPoint) {
    if (takePendingClick(window)) {
        notifyClick(window, NM_CLICK, clientPoint);
    }
    return 0;
}

LRESULT onRightButtonDown(HWND window, WPARAM, LPARAM) {
    endTip(window);
    return 0;
}

LRESULT onRightButtonUp(HWND window, WPARAM, LPARAM clientPoint) {
    notifyClick(window, NM_RCLICK, clientPoint);
    return 0;
}

// A destroyed list lets its rows go as one that is told to delete them all does.
LRESULT onDestroy(HWND window, WPARAM wParam, LPARAM lParam) {
    destroyTip(window);
    deleteAllItems(window, 0, 0);
    return DefWindowProcA(window, WM_DESTROY, wParam, lParam);
}

constexpr Route kRoutes[] = {
    {LVM_INSERTCOLUMNA, insertColumn},
    {LVM_GETCOLUMNWIDTH, getColumnWidth},
    {LVM_INSERTITEMA, insertKeptRow},
    {LVM_SETITEMTEXTA, setKeptRowText},
    {LVM_GETITEMTEXTA, getItemText},
    {LVM_GETITEMSTATE, getItemState},
    {LVM_GETITEMCOUNT, getItemCount},
    {LVM_SETITEMCOUNT, setItemCount},
    {LVM_SETCALLBACKMASK, setCallbackMask},
    {LVM_GETCALLBACKMASK, getCallbackMask},
    {LVM_REDRAWITEMS, redrawItems},
    {LVM_HITTEST, hitTestList},
    {LVM_GETNEXTITEM, nextItem},
    {LVM_DELETEALLITEMS, deleteAllItems},
    {LVM_SETEXTENDEDLISTVIEWSTYLE, setExtendedStyle},
    {LVM_GETEXTENDEDLISTVIEWSTYLE, getExtendedStyle},
    {LVM_SETTEXTCOLOR, setTextColour},
    {LVM_SETTEXTBKCOLOR, setTextBackground},
    {LVM_SETBKCOLOR, setBackground},
    {WM_SETREDRAW, setRedraw},
    {WM_PAINT, paint},
    {WM_LBUTTONDOWN, onLeftButtonDown},
    {WM_LBUTTONDBLCLK, onLeftButtonDoubleClick},
    {WM_LBUTTONUP, onLeftButtonUp},
    {WM_RBUTTONDOWN, onRightButtonDown},
    {WM_RBUTTONUP, onRightButtonUp},
    {WM_KEYDOWN, onKeyDown},
    {WM_MOUSEMOVE, onMouseMove},
    {WM_TIMER, onTimer},
    {WM_DESTROY, onDestroy},
};

}  // namespace

ListViewState* findListView(Desktop& desktop, HWND window) {
    const WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return nullptr;
    }
    const auto [entry, made] = desktop.commonControls.listViews.try_emplace(window);
    if (made) {
        // The style cannot change after the list is made.
        entry->second.ownerData = (record->style & LVS_OWNERDATA) != 0;
    }
    return &entry->second;
}

LRESULT CALLBACK listViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto route = std::find_if(std::begin(kRoutes), std::end(kRoutes),
                                    [&](const Route& each) { return each.message == message; });
    return route != std::end(kRoutes) ? route->handle(window, wParam, lParam)
                                      : DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace emu::detail
