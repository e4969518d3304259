// What the emulated desktop keeps of its common controls: each list view's own state, by its
// window. The controls' windows are the window manager's; what a control keeps beyond a window's
// own (columns, rows, styles, its tooltip) lives here, as comctl32 keeps it apart from USER.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/emu/api/windows_api.h"
#include "platform/emu/control.h"

namespace emu::detail {

struct ListViewState {
    std::vector<control::ListColumn> columns;
    // The texts of the rows a list keeps itself, one per column. An owner-data list keeps no
    // rows, only their number; its parent answers for the rest.
    std::vector<std::vector<std::string>> keptRows;
    bool ownerData = false;
    std::size_t ownerDataCount = 0;
    UINT callbackMask = 0;
    DWORD extendedStyle = 0;
    DWORD textColor = 0;
    DWORD textBackground = 0xFFFFFF;
    DWORD background = 0xFFFFFF;
    // WM_SETREDRAW: while off, changes leave the list's picture alone.
    bool redraw = true;
    int paints = 0;
    // The row a click last landed on, which keys act on; -1 for none.
    int focusedRow = -1;
    // With info tips: the row the mouse last moved onto (-1 for none), and the tooltip window
    // that shows a row's tip once the mouse rests, made the first time.
    int hoveredRow = -1;
    HWND tip = nullptr;
    // A press of the left button whose release makes a click (NM_CLICK); a double click's
    // release makes none.
    bool clickPending = false;
};

struct CommonControlsState {
    // Made the first time a list view handles a message, gone with its window.
    std::unordered_map<HWND, ListViewState> listViews;
};

}  // namespace emu::detail
