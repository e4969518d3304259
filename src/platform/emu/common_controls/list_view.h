// Inside the report-view list control ("SysListView32"): its state, reached with the desktop
// locked, the geometry it is drawn with, and the handlers of its window procedure, grouped by the
// file that holds them.
#pragma once

#include <cstddef>

#include "platform/emu/common_controls/common_controls.h"
#include "platform/emu/desktop/desktop.h"
#include "platform/emu/windows/painting.h"

namespace emu::detail {

// A header above rows of one height, each with its check box at the left.
inline constexpr int kHeaderHeight = 20;
inline constexpr int kRowHeight = 17;
inline constexpr int kCheckBoxLeft = 4;
inline constexpr int kCheckBoxRight = 17;

// The list's state, made the first time it is asked for; none when the window is gone. With the
// desktop locked.
ListViewState* findListView(Desktop& desktop, HWND window);

// Runs `work` on the list's state with the desktop locked; 0 when the window is gone.
template <typename Work>
LRESULT withList(HWND window, Work work) {
    Lock lock = lockDesktop();
    ListViewState* list = findListView(Desktop::instance(), window);
    return list != nullptr ? work(*list) : 0;
}

// As withList, for work that changes what the list shows: a list that redraws after changes has
// its picture to repaint.
template <typename Work>
LRESULT changingList(HWND window, Work work) {
    Lock lock = lockDesktop();
    ListViewState* list = findListView(Desktop::instance(), window);
    if (list == nullptr) {
        return 0;
    }
    const LRESULT result = work(*list);
    if (list->redraw) {
        invalidate(Desktop::instance(), window);
    }
    return result;
}

// A value read from the list's state with the desktop locked; a value-initialised one when the
// window is gone.
template <typename Read>
auto readList(HWND window, Read read) {
    Lock lock = lockDesktop();
    const ListViewState* list = findListView(Desktop::instance(), window);
    using Value = decltype(read(*list));
    return list != nullptr ? read(*list) : Value{};
}

// Fills in the notice's header and sends it to the list's parent; the parent's answer.
template <typename Notice>
LRESULT notifyParent(HWND window, UINT code, Notice& notice) {
    notice.hdr.hwndFrom = window;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    notice.hdr.code = code;
    return SendMessageA(GetParent(window), WM_NOTIFY, notice.hdr.idFrom,
                        reinterpret_cast<LPARAM>(&notice));
}

// The window procedure (list_view_procedure.cpp) hands each message it knows to one of the
// handlers below, which take the message's wParam and lParam.
LRESULT CALLBACK listViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The rows, whoever keeps them (list_view_rows.cpp).
bool isOwnerData(HWND window);
std::size_t rowCount(const ListViewState& list);
// The row at a point in the list's client area; -1 for none.
int rowAt(HWND window, LPARAM clientPoint);
LRESULT getItemCount(HWND window, WPARAM, LPARAM);
LRESULT setItemCount(HWND window, WPARAM count, LPARAM);
LRESULT getItemText(HWND window, WPARAM row, LPARAM item);
LRESULT getItemState(HWND window, WPARAM row, LPARAM mask);
LRESULT deleteAllItems(HWND window, WPARAM, LPARAM);

// The rows a list keeps itself (list_view_kept_rows.cpp).
LRESULT insertKeptRow(HWND window, WPARAM, LPARAM item);
LRESULT setKeptRowText(HWND window, WPARAM row, LPARAM item);
// Copies the cell's text into the item's room, which holds at least one character.
LRESULT keptRowText(const ListViewState& list, WPARAM row, LVITEMA& item);
void makeRoomForColumns(ListViewState& list);

// The rows of an owner-data list, which its parent keeps (list_view_owner_data.cpp).
LRESULT ownerDataText(HWND window, WPARAM row, LVITEMA& item);
LRESULT ownerDataState(HWND window, WPARAM row, LPARAM mask);
void askForShownRows(HWND window);
LRESULT setCallbackMask(HWND window, WPARAM mask, LPARAM);
LRESULT getCallbackMask(HWND window, WPARAM, LPARAM);

// Columns (list_view_columns.cpp).
LRESULT insertColumn(HWND window, WPARAM index, LPARAM column);
LRESULT getColumnWidth(HWND window, WPARAM index, LPARAM);

// Styles, colours and the picture (list_view_looks.cpp).
LRESULT setExtendedStyle(HWND window, WPARAM mask, LPARAM style);
LRESULT getExtendedStyle(HWND window, WPARAM, LPARAM);
LRESULT setTextColour(HWND window, WPARAM, LPARAM colour);
LRESULT setTextBackground(HWND window, WPARAM, LPARAM colour);
LRESULT setBackground(HWND window, WPARAM, LPARAM colour);
LRESULT setRedraw(HWND window, WPARAM redraw, LPARAM);
LRESULT redrawItems(HWND window, WPARAM, LPARAM);
LRESULT paint(HWND window, WPARAM, LPARAM);

// The mouse and the keys (list_view_input.cpp).
LRESULT hitTestList(HWND window, WPARAM, LPARAM test);
LRESULT nextItem(HWND window, WPARAM start, LPARAM flags);
LRESULT onKeyDown(HWND window, WPARAM virtualKey, LPARAM);
void pressAt(HWND window, LPARAM clientPoint, bool doubleClick);
bool takePendingClick(HWND window);
void notifyClick(HWND window, UINT code, LPARAM clientPoint);

// Info tips (info_tips.cpp).
LRESULT onMouseMove(HWND window, WPARAM, LPARAM clientPoint);
LRESULT onTimer(HWND window, WPARAM id, LPARAM);
// A press puts an end to the tip and to a wait for one.
void endTip(HWND window);
void destroyTip(HWND window);

}  // namespace emu::detail
