// Console commands around the download manager stand-in: installing it where the program looks
// for the download manager, and looking at the windows and files it leaves.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "desktop_host/console/console_session.h"

namespace desktop_console {

namespace {

constexpr std::chrono::milliseconds kDownloadsTimeout{30000};

std::string utf8(const std::string& ansiText) {
    return emu::control::utf8FromAnsi(ansiText);
}

}  // namespace

void Session::defineDownloadManagerCommands() {
    define("downloader", "downloader <path>",
           "installs the download manager stand-in at the path and registers it there",
           [this](const std::string& rest) { installDownloader(rest); });
    define("type", "type <path>", "prints a file of the desktop's drives",
           [this](const std::string& rest) { typeFile(rest); });
    define("windows", "windows [all]",
           "prints the visible top-level windows of other programs (all: the hidden ones too)",
           [this](const std::string& rest) { showWindows(rest); });
    define("list-menu", "list-menu", "right-clicks the program's result list",
           [this](const std::string&) { rightClickList(); });
    define("press", "press <button>", "clicks the button of the main window with that title",
           [this](const std::string& rest) { pressButton(rest); });
    define("await-downloads", "await-downloads",
           "waits until no dialog of another program is left on the desktop",
           [this](const std::string&) { awaitDownloads(); });
}

void Session::rightClickList() {
    const HWND list = FindWindowExA(findMainWindow(), nullptr, "SysListView32", nullptr);
    RECT rect{};
    if (list == nullptr || !GetWindowRect(list, &rect)) {
        print("no result list");
        return;
    }
    emu::control::userClick({(rect.left + rect.right) / 2, rect.bottom - 8},
                            emu::control::MouseButton::Right);
}

void Session::pressButton(const std::string& title) {
    const HWND button = FindWindowExA(findMainWindow(), nullptr, "Button",
                                      emu::control::ansiFromUtf8(title).c_str());
    RECT rect{};
    if (button == nullptr || !GetWindowRect(button, &rect)) {
        print("no button \"" + title + "\"");
        return;
    }
    emu::control::userClick({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    print("pressed \"" + title + "\"");
}

void Session::awaitDownloads() {
    const auto noDialogLeft = [] { return FindWindowA("#32770", nullptr) == nullptr; };
    print(waitFor(noDialogLeft, kDownloadsTimeout) ? "no dialog of another program is left"
                                                   : "dialogs are still open");
}

void Session::installDownloader(const std::string& path) {
    if (path.empty() || !setup_.installDownloaderStandIn) {
        print("usage: " + commands_.at("downloader").usage);
        return;
    }
    const std::string windowsPath = emu::control::ansiFromUtf8(path);
    setup_.installDownloaderStandIn(windowsPath);
    std::vector<std::uint8_t> value(windowsPath.begin(), windowsPath.end());
    value.push_back(0);
    emu::control::setRegistryValue(setup_.registryHive, setup_.registryKey, "", REG_SZ, value);
    print("download manager stand-in installed and registered: " + path);
}

void Session::typeFile(const std::string& path) {
    std::ifstream file(emu::control::hostPath(emu::control::ansiFromUtf8(path)), std::ios::binary);
    if (!file) {
        print(path + ": nothing");
        return;
    }
    std::ostringstream content;
    content << file.rdbuf();
    std::istringstream lines(utf8(content.str()));
    print(path + ":");
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        print("  " + line);
    }
}

}  // namespace desktop_console
