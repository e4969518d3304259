#include "desktop_host/console/program_commands.h"

#include <algorithm>
#include <map>
#include <vector>

#include "desktop_host/console/console_arguments.h"
#include "desktop_host/console/desktop_events.h"
#include "desktop_host/console/desktop_texts.h"

namespace desktop_console {

namespace {

// The item chosen by the user's words: its exact text first, then its English meaning, else its
// 1-based number.
std::optional<std::string> menuItem(const emu::control::MenuInfo& menu, const std::string& words) {
    for (const std::string& text : {ansi(words), ansi(textMeaning(words).value_or(words))}) {
        if (std::find(menu.items.begin(), menu.items.end(), text) != menu.items.end()) {
            return text;
        }
    }
    if (const auto index = numberWithin(words, 1, static_cast<std::int64_t>(menu.items.size()))) {
        return menu.items[static_cast<std::size_t>(*index - 1)];
    }
    return std::nullopt;
}

std::string quotedWindowTitle(HWND window) {
    return quotedText(windowText(window));
}

std::string checkBox(int stateImage) {
    switch (stateImage) {
        case 1:
            return "[ ]";
        case 2:
            return "[x]";
        default:
            return "[?]";
    }
}

std::string joinedTexts(const std::vector<std::string>& texts) {
    std::string line;
    for (const std::string& text : texts) {
        line += (line.empty() ? "" : " | ") + shownText(text);
    }
    return line;
}

}  // namespace

bool ProgramCommands::menuInTheWay() {
    if (!emu::control::openMenu()) {
        return false;
    }
    output_.print(
        "a menu is open: choose an item with \"menu <number>\" or close it with "
        "\"menu dismiss\" first");
    return true;
}

void ProgramCommands::start() {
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

Outcome ProgramCommands::tray(const std::string& arguments) {
    const std::map<std::string, emu::control::TrayClick> clicks{
        {"left", emu::control::TrayClick::Left},
        {"right", emu::control::TrayClick::Right},
        {"double", emu::control::TrayClick::Double}};
    const auto click = clicks.find(arguments);
    if (click == clicks.end()) {
        return Outcome::PrintUsage;
    }
    if (menuInTheWay()) {
        return Outcome::Done;
    }
    if (!emu::control::shellRunning()) {
        output_.print("the notification area is off (\"shell on\" starts it): no icon to click");
        return Outcome::Done;
    }
    const auto icons = emu::control::trayIcons();
    const HWND main = program_.mainWindow();
    const auto icon =
        std::find_if(icons.begin(), icons.end(),
                     [&](const emu::control::TrayIconInfo& i) { return i.window == main; });
    if (main == nullptr || icon == icons.end()) {
        output_.print("the program has no icon in the notification area");
        return Outcome::Done;
    }
    emu::control::clickTrayIcon(icon->window, icon->id, click->second);
    return Outcome::Done;
}

void ProgramCommands::menu(const std::string& arguments) {
    const auto open = emu::control::openMenu();
    if (!open) {
        output_.print("no menu is open");
        return;
    }
    if (arguments == "dismiss") {
        emu::control::dismissMenu();
        output_.print("menu closed without a choice");
        return;
    }
    const auto item = menuItem(*open, arguments);
    if (!item || !emu::control::chooseMenuItem(*item)) {
        output_.print("the menu has no item \"" + arguments + "\"");
        output_.print(menuLine(*open));
        return;
    }
    output_.print("chose " + quotedText(*item));
}

void ProgramCommands::answerBox() {
    const auto boxes = emu::control::openMessageBoxes();
    if (boxes.empty()) {
        output_.print("no message box is open");
        return;
    }
    emu::control::answerMessageBox(boxes.front().window, IDOK);
}

void ProgramCommands::closeRequest(const std::string& command) {
    if (menuInTheWay()) {
        return;
    }
    const HWND main = program_.mainWindow();
    if (main == nullptr) {
        output_.print("the program has no main window");
    } else if (!IsWindowVisible(main)) {
        output_.print("the main window is hidden: nothing of it is on the screen to close");
    } else if (command == "close-box") {
        emu::control::userClick(emu::control::closeBoxPoint(main));
    } else if (command == "system-close") {
        emu::control::chooseSystemMenuClose(main);
    } else if (GetForegroundWindow() != main) {
        output_.print("the main window is not in the foreground; keys go elsewhere");
    } else {
        emu::control::pressKey(command == "esc" ? VK_ESCAPE : VK_F4, command == "alt-f4");
    }
}

void ProgramCommands::logOff() {
    if (menuInTheWay()) {
        return;
    }
    output_.print(emu::control::logOff()
                      ? "log-off: every window let the session end, and every program ended with it"
                      : "log-off refused: a window answered no, and every program goes on");
}

void ProgramCommands::showMainWindow() {
    const HWND main = program_.mainWindow();
    if (main == nullptr) {
        output_.print(program_.running() ? "the program has no main window"
                                         : "the program is not running: \"start\" starts it");
        return;
    }
    RECT rect{};
    GetWindowRect(main, &rect);
    std::string state = IsWindowVisible(main) ? "shown" : "hidden";
    if (IsIconic(main)) {
        state += ", minimised";
    }
    output_.print("main window " + quotedWindowTitle(main) + ": " + state + ", at " +
                  std::to_string(rect.left) + "," + std::to_string(rect.top) + ", " +
                  std::to_string(rect.right - rect.left) + "x" +
                  std::to_string(rect.bottom - rect.top));
    const HWND list = FindWindowExA(main, nullptr, WC_LISTVIEWA, nullptr);
    const auto info = emu::control::listView(list);
    if (!info) {
        output_.print("  no result list");
        return;
    }
    std::vector<std::string> columns;
    for (const emu::control::ListColumn& column : info->columns) {
        columns.push_back(column.title);
    }
    const auto rows = emu::control::listRows(list);
    output_.print("  list columns: " + joinedTexts(columns) + "; " + std::to_string(rows.size()) +
                  (rows.size() == 1 ? " row" : " rows"));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        output_.print("  row " + std::to_string(row) + " " + checkBox(rows[row].stateImage) + " " +
                      joinedTexts(rows[row].texts));
    }
}

void ProgramCommands::showIcons() {
    if (!emu::control::shellRunning()) {
        output_.print("the notification area is off (\"shell on\" starts it): no icons");
        return;
    }
    const auto icons = emu::control::trayIcons();
    if (icons.empty()) {
        output_.print("no icons in the notification area");
    }
    for (const emu::control::TrayIconInfo& icon : icons) {
        output_.print("icon " + std::to_string(icon.id) + " of " + quotedWindowTitle(icon.window) +
                      ", tip " + quotedText(icon.tip) + ", at " + std::to_string(icon.at.x) + "," +
                      std::to_string(icon.at.y));
    }
}

}  // namespace desktop_console
