// What the emulated desktop keeps of its window manager: the windows and their Z order, the
// classes, the registered and recorded messages, menus and message boxes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/emu/windows/window_records.h"

namespace emu::detail {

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

struct WindowManagerState {
    std::unordered_map<HWND, WindowRecord> byHandle;
    std::vector<HWND> topLevel;                                         // Z order, top first
    std::map<std::string, std::shared_ptr<WindowClass>> systemClasses;  // by lower-case name
    std::map<std::string, UINT> registeredMessages;                     // by lower-case name
    std::map<HWND, std::vector<control::RecordedMessage>> postedMessages;
    std::map<HWND, std::vector<control::RecordedMessage>> recordedMessages;
    std::map<HMENU, std::vector<MenuItem>> menus;
    std::shared_ptr<TrackedMenu> trackedMenu;
    std::map<HWND, MessageBoxState> messageBoxes;

    WindowRecord* find(HWND window) {
        const auto found = byHandle.find(window);
        return found == byHandle.end() ? nullptr : &found->second;
    }
};

}  // namespace emu::detail
