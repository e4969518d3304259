// Windows of the emulated desktop: classes and window records.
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
};

}  // namespace emu::detail
