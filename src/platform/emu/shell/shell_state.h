// What the emulated desktop keeps of its shell: whether it runs, the notification area's icons
// and the known folders.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/emu/api/windows_api.h"

namespace emu::detail {

struct NotifyIcon {
    HWND window = nullptr;
    UINT id = 0;
    UINT flags = 0;
    UINT callbackMessage = 0;
    HICON icon = nullptr;
    std::string tip;
};

struct ShellState {
    bool running = true;
    std::vector<NotifyIcon> trayIcons;
    std::optional<std::string> documentsFolder = "C:\\Users\\User\\Documents";
    std::optional<std::string> downloadsFolder = "C:\\Users\\User\\Downloads";
    // The user's local application data, where programs keep what is theirs alone.
    std::string localAppDataFolder = "C:\\Users\\User\\AppData\\Local";
};

}  // namespace emu::detail
