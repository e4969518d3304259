// Console commands that look at the desktop as a whole: the other programs' top-level windows,
// each told apart by its handle, place and state, and where the mouse cursor is.
#include <cstdio>

#include "desktop_host/console/console_glossary.h"
#include "desktop_host/console/console_session.h"

namespace desktop_console {

namespace {

std::string utf8Text(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof(text));
    return emu::control::utf8FromAnsi(text);
}

std::string className(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return emu::control::utf8FromAnsi(name);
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
        children += (children.empty() ? "" : ", ") + className(child) + " " +
                    quotedWithMeaning(utf8Text(child));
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

void Session::showWindows(const std::string& rest) {
    const bool all = rest == "all";
    if (!all && !rest.empty()) {
        printUsage("windows");
        return;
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
        line += " " + className(window) + " " + quotedWithMeaning(utf8Text(window)) + " " +
                placeOf(window);
        line += IsWindowVisible(window) ? "" : ", hidden";
        line += GetForegroundWindow() == window ? ", foreground" : "";
        output_.print(line + ": " + childrenOf(window));
    }
}

std::string Session::madeBy(HWND window) const {
    if (window == program_.mainWindow()) {
        return " (the program's main window)";
    }
    for (const ForeignWindow& entry : foreignWindows_) {
        if (entry.window == window) {
            return " (" + entry.label + ")";
        }
    }
    return {};
}

void Session::showCursor() {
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
                  " " + quotedWithMeaning(utf8Text(top)));
}

}  // namespace desktop_console
