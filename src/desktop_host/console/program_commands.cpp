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

std::string utf8(const std::string& ansiText) {
    return emu::control::utf8FromAnsi(ansiText);
}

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

bool Session::menuInTheWay() {
    if (!emu::control::openMenu()) {
        return false;
    }
    output_.print(
        "a menu is open: choose an item with \"menu <number>\" or close it with "
        "\"menu dismiss\" first");
    return true;
}

void Session::start() {
    if (program_.running()) {
        output_.print(
            "the program is running already, and runs once at a time: to start it afresh, end "
            "it first (\"tray right\", then \"menu Close\")");
        return;
    }
    if (!program_.launch()) {
        output_.print(
            "the program cannot start: this host process runs it once at a time, and an "
            "earlier run has not ended");
        return;
    }
    output_.print("program started");
    if (!desktopSetup_.downloaderRegistered() && program_.setup().installDownloaderStandIn) {
        // A script starts on a bare desktop, where a terminal session has the stand-in.
        output_.print(
            std::string("no download manager is registered on this desktop, as its notice says: "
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
        output_.print("the notification area is off (\"shell on\" starts it): no icon to click");
        return;
    }
    const auto icons = emu::control::trayIcons();
    const HWND main = program_.mainWindow();
    const auto icon =
        std::find_if(icons.begin(), icons.end(),
                     [&](const emu::control::TrayIconInfo& i) { return i.window == main; });
    if (main == nullptr || icon == icons.end()) {
        output_.print("the program has no icon in the notification area");
        return;
    }
    emu::control::clickTrayIcon(icon->window, icon->id, click->second);
}

void Session::menu(const std::string& rest) {
    const auto open = emu::control::openMenu();
    if (!open) {
        output_.print("no menu is open");
        return;
    }
    if (rest == "dismiss") {
        emu::control::dismissMenu();
        output_.print("menu closed without a choice");
        return;
    }
    const auto item = menuItem(*open, rest);
    if (!item || !emu::control::chooseMenuItem(*item)) {
        output_.print("the menu has no item \"" + rest + "\"");
        printMenu(*open);
        return;
    }
    output_.print("chose " + quotedWithMeaning(utf8(*item)));
}

void Session::answerBox() {
    const auto boxes = emu::control::openMessageBoxes();
    if (boxes.empty()) {
        output_.print("no message box is open");
        return;
    }
    emu::control::answerMessageBox(boxes.front().window, IDOK);
}

void Session::closeRequest(const std::string& kind) {
    if (menuInTheWay()) {
        return;
    }
    const HWND main = program_.mainWindow();
    if (main == nullptr) {
        output_.print("the program has no main window");
    } else if (!IsWindowVisible(main)) {
        output_.print("the main window is hidden: nothing of it is on the screen to close");
    } else if (kind == "close-box") {
        emu::control::userClick(emu::control::closeBoxPoint(main));
    } else if (kind == "system-close") {
        emu::control::chooseSystemMenuClose(main);
    } else if (GetForegroundWindow() != main) {
        output_.print("the main window is not in the foreground; keys go elsewhere");
    } else {
        emu::control::pressKey(kind == "esc" ? VK_ESCAPE : VK_F4, kind == "alt-f4");
    }
}

void Session::logOff() {
    if (menuInTheWay()) {
        return;
    }
    output_.print(emu::control::logOff()
                      ? "log-off: every window let the session end, and every program ended with it"
                      : "log-off refused: a window answered no, and every program goes on");
}

}  // namespace desktop_console
