// Console commands around the download manager stand-in: installing it where the program looks
// for the download manager, and looking at the windows and files it leaves.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "desktop_host/console/console_arguments.h"
#include "desktop_host/console/console_glossary.h"
#include "desktop_host/console/console_session.h"
#include "desktop_host/console/terminal_text.h"

namespace desktop_console {

namespace {

constexpr std::chrono::milliseconds kDownloadsTimeout{30000};

// The state image of a ticked row's check box.
constexpr int kTickedImage = 2;
// How long one click on a check box may take to be handled.
constexpr std::chrono::milliseconds kClickTimeout{5000};
// Where "hover" rests the mouse: the row's file name, after a stop over the list's header.
constexpr int kNameColumn = 1;
constexpr int kHeaderMiddle = 10;

std::string utf8(const std::string& ansiText) {
    return emu::control::utf8FromAnsi(ansiText);
}

}  // namespace

void Session::rightClickList() {
    const HWND list = FindWindowExA(program_.mainWindow(), nullptr, "SysListView32", nullptr);
    RECT rect{};
    if (list == nullptr || !GetWindowRect(list, &rect)) {
        output_.print("no result list");
        return;
    }
    emu::control::userClick({(rect.left + rect.right) / 2, rect.bottom - 8},
                            emu::control::MouseButton::Right);
}

HWND Session::shownResultList() {
    const HWND list = FindWindowExA(program_.mainWindow(), nullptr, WC_LISTVIEWA, nullptr);
    if (!emu::control::listView(list) || !IsWindowVisible(program_.mainWindow())) {
        output_.print(program_.running() ? "no result list is shown"
                                         : "the program is not running: \"start\" starts it");
        return nullptr;
    }
    return list;
}

void Session::tickRows(const std::string& rest) {
    const HWND list = shownResultList();
    if (list == nullptr) {
        return;
    }
    const auto listed = emu::control::listRows(list);
    const auto rows = static_cast<std::int64_t>(listed.size());
    const auto row = number(rest, 0, rows - 1);
    if (rest != "all" && !row) {
        output_.print(rows == 0 ? "the list has no rows"
                                : "usage: tick <row 0-" + std::to_string(rows - 1) + ">|all");
        return;
    }
    std::size_t clicked = 0;
    for (std::int64_t each = 0; each < rows; ++each) {
        const bool ticked = listed[static_cast<std::size_t>(each)].stateImage == kTickedImage;
        if ((rest == "all" && !ticked) || (row && *row == each)) {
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

void Session::hoverRow(const std::string& rest) {
    const HWND list = shownResultList();
    if (list == nullptr) {
        return;
    }
    const auto rows = static_cast<std::int64_t>(emu::control::listRows(list).size());
    const auto row = number(rest, 0, rows - 1);
    if (!row) {
        output_.print(rows == 0 ? "the list has no rows"
                                : "usage: hover <row 0-" + std::to_string(rows - 1) + ">");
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

void Session::pressButton(const std::string& title) {
    if (!program_.running()) {
        output_.print("the program is not running: \"start\" starts it");
        return;
    }
    // The caption as shown, or its English meaning.
    const std::string caption = FindWindowExA(program_.mainWindow(), nullptr, "Button",
                                              emu::control::ansiFromUtf8(title).c_str()) != nullptr
                                    ? title
                                    : textMeaning(title).value_or(title);
    const HWND button = FindWindowExA(program_.mainWindow(), nullptr, "Button",
                                      emu::control::ansiFromUtf8(caption).c_str());
    RECT rect{};
    if (button == nullptr || !GetWindowRect(button, &rect)) {
        output_.print("no button \"" + title + "\"");
        return;
    }
    emu::control::userClick({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    output_.print("pressed " + quotedWithMeaning(caption));
}

void Session::awaitDownloads() {
    if (road_.startedProcesses().empty()) {
        output_.print(
            "the program has started no download manager yet: nothing to wait for (\"press "
            "Download\" hands it the ticked rows)");
        return;
    }
    // The starts of the download manager still running or with a window left, each with what
    // is left of it; a download manager's box follows its details dialog, so a start counts
    // until it has ended and its last window is gone.
    std::vector<DWORD> waitedFor;
    std::string left;
    const auto downloadsOver = [&] {
        left.clear();
        for (const DWORD process : road_.startedProcesses().all()) {
            const bool running = !emu::control::exitCode(process).has_value();
            const std::string windows = windowsOf(process);
            if (!running && windows.empty()) {
                continue;
            }
            if (std::find(waitedFor.begin(), waitedFor.end(), process) == waitedFor.end()) {
                waitedFor.push_back(process);
            }
            left += (left.empty() ? "" : "; ") + road_.startedProcesses().nameOf(process) +
                    (running ? "" : ", ended") + (windows.empty() ? "" : ", with " + windows);
        }
        return left.empty();
    };
    const bool over = time_.waitFor(downloadsOver, kDownloadsTimeout);
    std::string names;
    for (const DWORD process : waitedFor) {
        names += (names.empty() ? "" : ", ") + road_.startedProcesses().nameOf(process);
    }
    if (over) {
        output_.print("no window of the download manager is left" +
                      (waitedFor.empty() ? std::string(": its starts had ended already")
                                         : ": waited for " + names + ", which ended"));
    } else if (interruptRequested()) {
        output_.print("interrupted while waiting for " + left);
    } else {
        output_.print("gave up waiting after " + std::to_string(kDownloadsTimeout.count() / 1000) +
                      " s; still there: " + left);
        noteFailure("await-downloads gave up");
    }
}

// The top-level windows of a process as the road names them: "dialog "<title>"", shown or not.
std::string Session::windowsOf(DWORD processId) const {
    std::string windows;
    for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, nullptr); window != nullptr;
         window = FindWindowExA(nullptr, window, nullptr, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId) {
            char title[256] = {};
            GetWindowTextA(window, title, sizeof(title));
            windows += (windows.empty() ? "" : ", ") + std::string("dialog ") +
                       quotedWithMeaning(utf8(title)) +
                       (IsWindowVisible(window) ? "" : " (hidden)");
        }
    }
    return windows;
}

}  // namespace desktop_console
