// Console commands through which the desktop's user acts on the running program: starting it,
// its tray icon, its popup menus, its message boxes, close requests, log-off, and time passing.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/emu/console/console_arguments.h"
#include "platform/emu/console/console_glossary.h"
#include "platform/emu/console/console_session.h"

namespace emu::console {

namespace {

constexpr std::int64_t kLongestWait = 60000;

std::string utf8(const std::string& ansiText) {
    return control::utf8FromAnsi(ansiText);
}

// The item chosen by the user's words: its exact text first, else its 1-based number.
std::optional<std::string> menuItem(const control::MenuInfo& menu, const std::string& words) {
    const std::string text = control::ansiFromUtf8(words);
    if (std::find(menu.items.begin(), menu.items.end(), text) != menu.items.end()) {
        return text;
    }
    if (const auto index = number(words, 1, static_cast<std::int64_t>(menu.items.size()))) {
        return menu.items[static_cast<std::size_t>(*index - 1)];
    }
    return std::nullopt;
}

}  // namespace

bool Session::programRunning() const {
    return programProcess_ != 0 && !control::exitCode(programProcess_).has_value();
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
    if (!control::openMenu()) {
        return false;
    }
    print(
        "a menu is open: choose an item with \"menu <number>\" or close it with "
        "\"menu dismiss\" first");
    return true;
}

void Session::start() {
    if (programRunning()) {
        print("the program is running already: this host process runs it once at a time");
        return;
    }
    const DWORD started =
        control::launchProcess(setup_.imagePath, setup_.entry, {setup_.oncePerHostKey});
    if (started == 0) {
        print(
            "the program cannot start: this host process runs it once at a time, and an "
            "earlier run has not ended");
        return;
    }
    programProcess_ = started;
    print("program started");
}

void Session::tray(const std::string& rest) {
    const std::map<std::string, control::TrayClick> clicks{{"left", control::TrayClick::Left},
                                                           {"right", control::TrayClick::Right},
                                                           {"double", control::TrayClick::Double}};
    const auto click = clicks.find(rest);
    if (click == clicks.end()) {
        printUsage("tray");
        return;
    }
    if (menuInTheWay()) {
        return;
    }
    if (!control::shellRunning()) {
        print("the notification area is off (\"shell on\" starts it): no icon to click");
        return;
    }
    const auto icons = control::trayIcons();
    const HWND main = findMainWindow();
    const auto icon = std::find_if(icons.begin(), icons.end(), [&](const control::TrayIconInfo& i) {
        return i.window == main;
    });
    if (main == nullptr || icon == icons.end()) {
        print("the program has no icon in the notification area");
        return;
    }
    control::clickTrayIcon(icon->window, icon->id, click->second);
}

void Session::menu(const std::string& rest) {
    const auto open = control::openMenu();
    if (!open) {
        print("no menu is open");
        return;
    }
    if (rest == "dismiss") {
        control::dismissMenu();
        print("menu closed without a choice");
        return;
    }
    const auto item = menuItem(*open, rest);
    if (!item || !control::chooseMenuItem(*item)) {
        print("the menu has no item \"" + rest + "\"");
        printMenu(*open);
        return;
    }
    print("chose " + quotedWithMeaning(utf8(*item)));
}

void Session::answerBox() {
    const auto boxes = control::openMessageBoxes();
    if (boxes.empty()) {
        print("no message box is open");
        return;
    }
    control::answerMessageBox(boxes.front().window, IDOK);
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
        control::userClick(control::closeBoxPoint(main));
    } else if (kind == "system-close") {
        control::chooseSystemMenuClose(main);
    } else if (GetForegroundWindow() != main) {
        print("the main window is not in the foreground; keys go elsewhere");
    } else {
        control::pressKey(kind == "esc" ? VK_ESCAPE : VK_F4, kind == "alt-f4");
    }
}

void Session::logOff() {
    if (menuInTheWay()) {
        return;
    }
    print(control::queryEndSession() ? "log-off allowed" : "log-off refused");
}

void Session::wait(const std::string& rest) {
    const auto milliseconds = number(rest, 0, kLongestWait);
    if (!milliseconds) {
        printUsage("wait");
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(*milliseconds));
    print("waited " + rest + " ms");
}

}  // namespace emu::console
