// foreground, zorder, windows, window-at: the top-level windows as the window manager of the
// platform sees them, not as the X server draws them.
#include <string>

#include "probe.h"

namespace probe {

namespace {

std::string visibility(HWND window) {
    return IsWindowVisible(window) ? "visible" : "hidden";
}

bool isTopmost(HWND window) {
    return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

std::string pointText(LONG x, LONG y) {
    return std::to_string(x) + ',' + std::to_string(y);
}

// "<hwnd> visible|hidden <left>,<top> <right>,<bottom> client-origin <x>,<y>"
std::string placeText(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    POINT clientOrigin{0, 0};
    ClientToScreen(window, &clientOrigin);
    return hwndText(window) + ' ' + visibility(window) + ' ' + pointText(frame.left, frame.top) +
           ' ' + pointText(frame.right, frame.bottom) + " client-origin " +
           pointText(clientOrigin.x, clientOrigin.y);
}

}  // namespace

ExitCode printForeground(Arguments) {
    const HWND foreground = GetForegroundWindow();
    printLine("foreground " + (foreground ? describe(foreground) : std::string{"none"}));
    const HWND mainWindow = findMainWindow();
    if (!mainWindow) {
        printLine("main none");
        return kNotThere;
    }
    printLine("main " + hwndText(mainWindow) + ' ' + visibility(mainWindow));
    return kDone;
}

ExitCode printZOrder(Arguments) {
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (!IsWindowVisible(window)) {
            continue;
        }
        const std::string layer = isTopmost(window) ? "topmost" : "normal";
        const std::string text = describe(window);
        const size_t afterHandle = text.find(' ');
        printLine(text.substr(0, afterHandle) + ' ' + layer + text.substr(afterHandle));
    }
    return kDone;
}

ExitCode printWindowsOfClass(Arguments arguments) {
    const wchar_t* const className = arguments[0].c_str();
    const wchar_t* const title = arguments.size() > 1 ? arguments[1].c_str() : nullptr;
    bool found = false;
    for (HWND window = FindWindowExW(nullptr, nullptr, className, title); window;
         window = FindWindowExW(nullptr, window, className, title)) {
        printLine(placeText(window));
        found = true;
    }
    return found ? kDone : kNotThere;
}

ExitCode printWindowAt(Arguments arguments) {
    int x = 0;
    int y = 0;
    if (!parseInteger(arguments[0], x) || !parseInteger(arguments[1], y)) {
        complain("usage: lornette_probe window-at <x> <y>");
        return kBadUsage;
    }
    const POINT point{x, y};
    const HWND window = WindowFromPoint(point);
    if (!window) {
        complain("no window at " + pointText(point.x, point.y));
        return kNotThere;
    }
    printLine(describe(window));
    printLine("root " + describe(GetAncestor(window, GA_ROOT)));
    return kDone;
}

}  // namespace probe
