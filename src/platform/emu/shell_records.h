// The shell's state on the emulated desktop: registry values, notification-area icons, menus and
// message boxes.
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

#include "platform/emu/windows_api.h"

namespace emu::detail {

struct RegistryValue {
    DWORD type = 0;
    std::vector<std::uint8_t> data;
};

struct NotifyIcon {
    HWND window = nullptr;
    UINT id = 0;
    UINT flags = 0;
    UINT callbackMessage = 0;
    HICON icon = nullptr;
    std::string tip;
};

struct MenuItem {
    UINT flags = 0;
    UINT_PTR id = 0;
    std::string text;
};

struct TrackedMenu {
    HMENU menu = nullptr;
    std::vector<MenuItem> items;
    POINT at{};
    HWND owner = nullptr;
    UINT flags = 0;
    std::optional<UINT_PTR> chosen;
    bool closed = false;
    std::shared_ptr<ThreadRecord> tracker;  // the thread that tracks the menu
};

struct MessageBoxState {
    HWND owner = nullptr;
    std::string title;
    std::string text;
    UINT type = 0;
    std::optional<int> answer;
};

}  // namespace emu::detail
