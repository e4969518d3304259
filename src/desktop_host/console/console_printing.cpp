// What the console prints of the desktop: the main window with its list, the notification area,
// and the events the desktop's user sees happen. The program's own texts come with their meaning.
#include "desktop_host/console/console_glossary.h"
#include "desktop_host/console/console_session.h"

namespace desktop_console {

namespace {

std::string shown(const std::string& ansiText) {
    return withMeaning(emu::control::utf8FromAnsi(ansiText));
}

std::string quoted(const std::string& ansiText) {
    return quotedWithMeaning(emu::control::utf8FromAnsi(ansiText));
}

std::string windowTitle(HWND window) {
    char title[256] = {};
    GetWindowTextA(window, title, sizeof(title));
    return quoted(title);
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

std::string joined(const std::vector<std::string>& texts) {
    std::string line;
    for (const std::string& text : texts) {
        line += (line.empty() ? "" : " | ") + shown(text);
    }
    return line;
}

}  // namespace

void Session::showMainWindow() {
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
    output_.print("main window " + windowTitle(main) + ": " + state + ", at " +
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
    output_.print("  list columns: " + joined(columns) + "; " + std::to_string(rows.size()) +
                  (rows.size() == 1 ? " row" : " rows"));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        output_.print("  row " + std::to_string(row) + " " + checkBox(rows[row].stateImage) + " " +
                      joined(rows[row].texts));
    }
}

void Session::showIcons() {
    if (!emu::control::shellRunning()) {
        output_.print("the notification area is off (\"shell on\" starts it): no icons");
        return;
    }
    const auto icons = emu::control::trayIcons();
    if (icons.empty()) {
        output_.print("no icons in the notification area");
    }
    for (const emu::control::TrayIconInfo& icon : icons) {
        output_.print("icon " + std::to_string(icon.id) + " of " + windowTitle(icon.window) +
                      ", tip " + quoted(icon.tip) + ", at " + std::to_string(icon.at.x) + "," +
                      std::to_string(icon.at.y));
    }
}

void Session::printMenu(const emu::control::MenuInfo& menu) {
    std::string items;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        items += (items.empty() ? "" : " | ") + std::to_string(i + 1) + " " + shown(menu.items[i]);
    }
    output_.print("menu at " + std::to_string(menu.at.x) + "," + std::to_string(menu.at.y) + ": " +
                  items);
}

void Session::printEvent(const emu::control::DesktopEvent& event) {
    using Kind = emu::control::DesktopEvent::Kind;
    const bool mainWindow = event.window != nullptr && event.window == program_.mainWindow();
    switch (event.kind) {
        case Kind::MessageBoxShown:
            output_.print("message box " + quoted(event.title) + ": " + shown(event.text));
            break;
        case Kind::MessageBoxClosed:
            output_.print("message box " + quoted(event.title) + " closed");
            break;
        case Kind::WindowShown:
        case Kind::WindowHidden:
            if (mainWindow) {
                output_.print(std::string("main window ") +
                              (event.kind == Kind::WindowShown ? "shown" : "hidden"));
            }
            break;
        case Kind::MenuOpened:
            if (const auto open = emu::control::openMenu()) {
                printMenu(*open);
            }
            break;
        case Kind::IconAdded:
            output_.print("tray icon added");
            break;
        case Kind::IconRemoved:
            output_.print("tray icon removed");
            break;
        case Kind::ProcessEnded:
            if (event.processId == program_.process()) {
                output_.print("program exited with code " + std::to_string(event.exitCode));
            }
            break;
        case Kind::MenuClosed:
            break;
    }
}

}  // namespace desktop_console
