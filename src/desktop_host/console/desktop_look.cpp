#include "desktop_host/console/desktop_look.h"

#include <cstdio>
#include <vector>

#include "desktop_host/console/desktop_texts.h"

namespace desktop_console {

namespace {

std::string className(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return utf8(name);
}

std::string placeOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return "at " + std::to_string(rect.left) + "," + std::to_string(rect.top) + ", " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

std::string childrenOf(HWND window) {
    std::string children;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children +=
            (children.empty() ? "" : ", ") + className(child) + " " + quotedText(windowText(child));
    }
    return children.empty() ? "no children" : children;
}

std::vector<HWND> topLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string handleText(HWND window) {
    char text[32] = {};
    std::snprintf(text, sizeof(text), "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    return text;
}

}  // namespace

Outcome DesktopLook::showWindows(const std::string& arguments) {
    const bool all = arguments == "all";
    if (!all && !arguments.empty()) {
        return Outcome::PrintUsage;
    }
    std::vector<HWND> windows = topLevelWindows();
    std::erase_if(windows, [&](HWND window) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        return (program_.process() != 0 && process == program_.process()) ||
               (!all && !IsWindowVisible(window));
    });
    if (windows.empty()) {
        output_.print(all ? "no windows of other programs"
                          : "no visible windows of other programs");
    }
    for (HWND window : windows) {
        std::string line = "window " + handleText(window) + madeBy(window);
        line +=
            " " + className(window) + " " + quotedText(windowText(window)) + " " + placeOf(window);
        line += IsWindowVisible(window) ? "" : ", hidden";
        line += GetForegroundWindow() == window ? ", foreground" : "";
        output_.print(line + ": " + childrenOf(window));
    }
    return Outcome::Done;
}

std::string DesktopLook::madeBy(HWND window) const {
    if (window == program_.mainWindow()) {
        return " (the program's main window)";
    }
    const auto label = foreignWindows_.labelOf(window);
    return label ? " (" + *label + ")" : "";
}

void DesktopLook::showCursor() {
    POINT at{};
    GetCursorPos(&at);
    const HWND under = WindowFromPoint(at);
    std::string line = "cursor at " + std::to_string(at.x) + "," + std::to_string(at.y);
    if (under == nullptr) {
        output_.print(line + ", over no window");
        return;
    }
    HWND top = under;
    while ((GetWindowLongPtrA(top, GWL_STYLE) & WS_CHILD) != 0 && GetParent(top) != nullptr) {
        top = GetParent(top);
    }
    output_.print(line + ", over window " + handleText(top) + madeBy(top) + " " + className(top) +
                  " " + quotedText(windowText(top)));
}

}  // namespace desktop_console
