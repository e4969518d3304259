// Windows of the emulated desktop: classes, window records and the list views' contents.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/emu/api/windows_api.h"
#include "platform/emu/control.h"
#include "platform/emu/kernel/thread_records.h"

namespace emu::detail {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HBRUSH background = nullptr;
};

struct ListViewState {
    std::vector<control::ListColumn> columns;
    std::vector<control::ListRow> rows;
    // An owner-data list keeps no rows, only their number; its parent answers for the rest.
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

struct WindowRecord {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> windowClass;
    std::shared_ptr<ThreadRecord> thread;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;       // for child windows
    HWND owner = nullptr;        // for owned top-level windows
    std::vector<HWND> children;  // Z order, top first
    RECT rect{};  // screen coordinates for top-level windows, parent-client ones for children
    WNDPROC procedure = nullptr;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    std::vector<std::pair<std::string, HANDLE>> properties;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    HFONT font = nullptr;
    bool destroying = false;
    bool recording = false;
    // A button pressed with the mouse and not yet released.
    bool buttonPushed = false;
    std::shared_ptr<ListViewState> listView;
};

}  // namespace emu::detail
