// How a list view looks: its extended styles, its colours, and its picture, which it repaints
// after changes unless told not to (WM_SETREDRAW).
#include "platform/emu/common_controls/list_view.h"

namespace emu::detail {
namespace {

LRESULT setColour(HWND window, DWORD ListViewState::*colour, LPARAM value) {
    return withList(window, [&](ListViewState& list) -> LRESULT {
        list.*colour = static_cast<DWORD>(value);
        return TRUE;
    });
}

}  // namespace

// Only the styles of `mask` change; a mask of 0 changes them all.
LRESULT setExtendedStyle(HWND window, WPARAM mask, LPARAM style) {
    return withList(window, [&](ListViewState& list) -> LRESULT {
        const DWORD previous = list.extendedStyle;
        const DWORD changed = mask != 0 ? static_cast<DWORD>(mask) : ~0u;
        list.extendedStyle = (previous & ~changed) | (static_cast<DWORD>(style) & changed);
        return static_cast<LRESULT>(previous);
    });
}

LRESULT getExtendedStyle(HWND window, WPARAM, LPARAM) {
    return readList(
        window, [](const ListViewState& list) { return static_cast<LRESULT>(list.extendedStyle); });
}

LRESULT setTextColour(HWND window, WPARAM, LPARAM colour) {
    return setColour(window, &ListViewState::textColor, colour);
}

LRESULT setTextBackground(HWND window, WPARAM, LPARAM colour) {
    return setColour(window, &ListViewState::textBackground, colour);
}

LRESULT setBackground(HWND window, WPARAM, LPARAM colour) {
    return setColour(window, &ListViewState::background, colour);
}

LRESULT setRedraw(HWND window, WPARAM redraw, LPARAM) {
    return withList(window, [&](ListViewState& list) -> LRESULT {
        list.redraw = redraw != FALSE;
        return 0;
    });
}

LRESULT redrawItems(HWND window, WPARAM, LPARAM) {
    return changingList(window, [](ListViewState&) -> LRESULT { return TRUE; });
}

// The picture is up to date again; an owner-data list asks its parent for what it shows.
LRESULT paint(HWND window, WPARAM, LPARAM) {
    const bool ownerData = withList(window, [&](ListViewState& list) -> LRESULT {
                               ++list.paints;
                               validate(Desktop::instance(), window);
                               return list.ownerData ? 1 : 0;
                           }) != 0;
    if (ownerData) {
        askForShownRows(window);
    }
    return 0;
}

}  // namespace emu::detail
