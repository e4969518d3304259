#include "desktop_host/console/result_list_commands.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "desktop_host/console/command_syntax.h"
#include "desktop_host/console/console_arguments.h"
#include "desktop_host/console/desktop_texts.h"

namespace desktop_console {

namespace {

using syntax::keyword;
using syntax::oneOf;

// The state image of a ticked row's check box.
constexpr int kTickedImage = 2;
// How long one click on a check box may take to be handled.
constexpr std::chrono::milliseconds kClickTimeout{5000};
// Where "hover" rests the mouse: the row's file name, after a stop over the list's header.
constexpr int kNameColumn = 1;
constexpr int kHeaderMiddle = 10;

}  // namespace

void ResultListCommands::rightClickList() {
    const HWND list = FindWindowExA(program_.mainWindow(), nullptr, "SysListView32", nullptr);
    RECT rect{};
    if (list == nullptr || !GetWindowRect(list, &rect)) {
        output_.print("no result list");
        return;
    }
    emu::control::userClick({(rect.left + rect.right) / 2, rect.bottom - 8},
                            emu::control::MouseButton::Right);
}

HWND ResultListCommands::shownResultList() {
    const HWND list = FindWindowExA(program_.mainWindow(), nullptr, WC_LISTVIEWA, nullptr);
    if (!emu::control::listView(list) || !IsWindowVisible(program_.mainWindow())) {
        output_.print(program_.running() ? "no result list is shown"
                                         : "the program is not running: \"start\" starts it");
        return nullptr;
    }
    return list;
}

void ResultListCommands::tickRows(const std::string& arguments) {
    const HWND list = shownResultList();
    if (list == nullptr) {
        return;
    }
    const auto listed = emu::control::listRows(list);
    const auto rows = static_cast<std::int64_t>(listed.size());
    const auto row = numberWithin(arguments, 0, rows - 1);
    if (arguments != "all" && !row) {
        output_.print(rows == 0 ? "the list has no rows"
                                : "usage: " +
                                      usageLine("tick", {{oneOf({syntax::number("row", 0, rows - 1),
                                                                 keyword("all")})}}));
        return;
    }
    std::size_t clicked = 0;
    for (std::int64_t each = 0; each < rows; ++each) {
        const bool ticked = listed[static_cast<std::size_t>(each)].stateImage == kTickedImage;
        if ((arguments == "all" && !ticked) || (row && *row == each)) {
            emu::control::userClick(emu::control::checkBoxPoint(list, static_cast<int>(each)));
            emu::control::waitUntilIdle(kClickTimeout, emu::control::TimerPauses::Resting);
            ++clicked;
        }
    }
    const auto after = emu::control::listRows(list);
    const auto tickedRows = std::count_if(
        after.begin(), after.end(),
        [](const emu::control::ListRow& each) { return each.stateImage == kTickedImage; });
    output_.print("clicked " + std::to_string(clicked) +
                  (clicked == 1 ? " check box; " : " check boxes; ") + std::to_string(tickedRows) +
                  " of " + std::to_string(rows) + " rows are ticked");
}

void ResultListCommands::hoverRow(const std::string& arguments) {
    const HWND list = shownResultList();
    if (list == nullptr) {
        return;
    }
    const auto rows = static_cast<std::int64_t>(emu::control::listRows(list).size());
    const auto row = numberWithin(arguments, 0, rows - 1);
    if (!row) {
        output_.print(rows == 0
                          ? "the list has no rows"
                          : "usage: " + usageLine("hover", {{syntax::number("row", 0, rows - 1)}}));
        return;
    }
    // Off every row first, over the list's header, so that the row's tip comes afresh.
    RECT header{};
    GetWindowRect(list, &header);
    emu::control::userHover({(header.left + header.right) / 2, header.top + kHeaderMiddle});
    emu::control::userHover(emu::control::rowPoint(list, static_cast<int>(*row), kNameColumn));
    emu::control::waitUntilIdle(kClickTimeout, emu::control::TimerPauses::Resting);
    const auto shownTip = [] {
        const HWND tip = FindWindowA(TOOLTIPS_CLASSA, nullptr);
        return tip != nullptr && IsWindowVisible(tip) ? tip : nullptr;
    };
    if (!time_.waitFor([&] { return shownTip() != nullptr; })) {
        output_.print("row " + std::to_string(*row) + " shows no tip");
        return;
    }
    char text[INFOTIPSIZE + 1] = {};
    GetWindowTextA(shownTip(), text, sizeof(text));
    output_.print("tip of row " + std::to_string(*row) + ":");
    std::istringstream lines(utf8(text));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        output_.print("  " + line);
    }
}

void ResultListCommands::pressButton(const std::string& title) {
    if (!program_.running()) {
        output_.print("the program is not running: \"start\" starts it");
        return;
    }
    // The caption as shown, or its English meaning.
    const std::string caption =
        FindWindowExA(program_.mainWindow(), nullptr, "Button", ansi(title).c_str()) != nullptr
            ? title
            : textMeaning(title).value_or(title);
    const HWND button =
        FindWindowExA(program_.mainWindow(), nullptr, "Button", ansi(caption).c_str());
    RECT rect{};
    if (button == nullptr || !GetWindowRect(button, &rect)) {
        output_.print("no button \"" + title + "\"");
        return;
    }
    emu::control::userClick({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    output_.print("pressed " + quotedWithMeaning(caption));
}

}  // namespace desktop_console
