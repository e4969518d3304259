// Console commands around the download manager stand-in: installing it where the program looks
// for the download manager, and looking at the windows and files it leaves.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/emu/console/console_session.h"

namespace emu::console {

namespace {

std::string utf8(const std::string& ansiText) {
    return control::utf8FromAnsi(ansiText);
}

std::string windowText(HWND window, bool title) {
    char text[256] = {};
    if (title) {
        GetWindowTextA(window, text, sizeof(text));
    } else {
        GetClassNameA(window, text, sizeof(text));
    }
    return utf8(text);
}

}  // namespace

void Session::defineDownloadManagerCommands() {
    define("downloader", "downloader <path>",
           "installs the download manager stand-in at the path and registers it there",
           [this](const std::string& rest) { installDownloader(rest); });
    define("type", "type <path>", "prints a file of the desktop's drives",
           [this](const std::string& rest) { typeFile(rest); });
    define("windows", "windows", "prints the visible top-level windows of other programs",
           [this](const std::string&) { showWindows(); });
}

void Session::installDownloader(const std::string& path) {
    if (path.empty() || !setup_.installDownloaderStandIn) {
        print("usage: " + commands_.at("downloader").usage);
        return;
    }
    const std::string windowsPath = control::ansiFromUtf8(path);
    setup_.installDownloaderStandIn(windowsPath);
    std::vector<std::uint8_t> value(windowsPath.begin(), windowsPath.end());
    value.push_back(0);
    control::setRegistryValue(setup_.registryHive, setup_.registryKey, "", REG_SZ, value);
}

void Session::typeFile(const std::string& path) {
    std::ifstream file(control::hostPath(control::ansiFromUtf8(path)), std::ios::binary);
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

void Session::showWindows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        if (window == findMainWindow() || !IsWindowVisible(window)) {
            continue;
        }
        std::string children;
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            children += (children.empty() ? "" : ", ") + windowText(child, false) + " \"" +
                        windowText(child, true) + "\"";
        }
        print("window " + windowText(window, false) + " \"" + windowText(window, true) +
              "\": " + children);
    }
}

}  // namespace emu::console
