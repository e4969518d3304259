// Console commands through which the desktop's user acts on the running program: starting it,
// its tray icon, its popup menus, its message boxes, close requests, log-off, and time passing.
#include <algorithm>
#include <chrono>
#include <thread>

#include "desktop_host/console/console_arguments.h"
#include "desktop_host/console/console_glossary.h"
#include "desktop_host/console/console_session.h"

namespace desktop_console {

namespace {

// The item chosen by the user's words: its exact text first, then its English meaning, else its
// 1-based number.
std::optional<std::string> menuItem(const emu::control::MenuInfo& menu, const std::string& words) {
    for (const std::string& text :
         {emu::control::ansiFromUtf8(words),
          emu::control::ansiFromUtf8(textMeaning(words).value_or(words))}) {
        if (std::find(menu.items.begin(), menu.items.end(), text) != menu.items.end()) {
            return text;
        }
    }
    if (const auto index = number(words, 1, static_cast<std::int64_t>(menu.items.size()))) {
        return menu.items[static_cast<std::size_t>(*index - 1)];
    }
    return std::nullopt;
}

}  // namespace

bool Session::programRunning() const {
    return programProcess_ != 0 && !emu::control::exitCode(programProcess_).has_value();
}

HWND Session::findMainWindow() const {
    for (HWND window = FindWindowExA(nullptr, nullptr, setup_.mainWindowClass.c_str(), nullptr);
         window != nullptr;
         window = FindWindowExA(nullptr, window, setup_.mainWindowClass.c_str(), nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == programProcess_) {
            return window;
        }
    }
    return nullptr;
}

bool Session::menuInTheWay() {
    if (!emu::control::openMenu()) {
        return false;
    }
    print(
        "a menu is open: choose an item with \"menu <number>\" or close it with "
        "\"menu dismiss\" first");
    return true;
}

void Session::start() {
    if (programRunning()) {
        print(
            "the program is running already, and runs once at a time: to start it afresh, end "
            "it first (\"tray right\", then \"menu Close\")");
        return;
    }
    const DWORD started =
        emu::control::launchProcess(setup_.imagePath, setup_.entry, {setup_.oncePerHostKey});
    if (started == 0) {
        print(
            "the program cannot start: this host process runs it once at a time, and an "
            "earlier run has not ended");
        return;
    }
    programProcess_ = started;
    print("program started");
    if (!downloaderRegistered_ && setup_.installDownloaderStandIn) {
        // A script starts on a bare desktop, where a terminal session has the stand-in.
        print(std::string("no download manager is registered on this desktop, as its notice says: "
                          "\"downloader ") +
              kNewcomerDownloader + "\" before \"start\" installs the stand-in");
    }
}

void Session::tray(const std::string& rest) {
    const std::map<std::string, emu::control::TrayClick> clicks{
        {"left", emu::control::TrayClick::Left},
        {"right", emu::control::TrayClick::Right},
        {"double", emu::control::TrayClick::Double}};
    const auto click = clicks.find(rest);
    if (click == clicks.end()) {
        printUsage("tray");
        return;
    }
    if (menuInTheWay()) {
        return;
    }
    if (!emu::control::shellRunning()) {
        print("the notification area is off (\"shell on\" starts it): no icon to click");
        return;
    }
    const auto icons = emu::control::trayIcons();
    const HWND main = findMainWindow();
    const auto icon =
        std::find_if(icons.begin(), icons.end(),
                     [&](const emu::control::TrayIconInfo& i) { return i.window == main; });
    if (main == nullptr || icon == icons.end()) {
        print("the program has no icon in the notification area");
        return;
    }
    emu::control::clickTrayIcon(icon->window, icon->id, click->second);
}

void Session::menu(const std::string& rest) {
    const auto open = emu::control::openMenu();
    if (!open) {
        print("no menu is open");
        return;
    }
    if (rest == "dismiss") {
        emu::control::dismissMenu();
        print("menu closed without a choice");
        return;
    }
    const auto item = menuItem(*open, rest);
    if (!item || !emu::control::chooseMenuItem(*item)) {
        print("the menu has no item \"" + rest + "\"");
        printMenu(*open);
        return;
    }
    print("chose " + quotedWithMeaning(utf8(*item)));
}

void Session::answerBox() {
    const auto boxes = emu::control::openMessageBoxes();
    if (boxes.empty()) {
        print("no message box is open");
        return;
    }
    emu::control::answerMessageBox(boxes.front().window, IDOK);
}

void Session::closeRequest(const std::string& kind) {
    if (menuInTheWay()) {
        return;
    }
    const HWND main = findMainWindow();
    if (main == nullptr) {
        print("the program has no main window");
    } else if (!IsWindowVisible(main)) {
        print("the main window is hidden: nothing of it is on the screen to close");
    } else if (kind == "close-box") {
        emu::control::userClick(emu::control::closeBoxPoint(main));
    } else if (kind == "system-close") {
        emu::control::chooseSystemMenuClose(main);
    } else if (GetForegroundWindow() != main) {
        print("the main window is not in the foreground; keys go elsewhere");
    } else {
        emu::control::pressKey(kind == "esc" ? VK_ESCAPE : VK_F4, kind == "alt-f4");
    }
}

void Session::logOff() {
    if (menuInTheWay()) {
        return;
    }
    print(emu::control::logOff()
              ? "log-off: every window let the session end, and every program ended with it"
              : "log-off refused: a window answered no, and every program goes on");
}

}  // namespace desktop_console
