// Console commands that set the desktop up: the download manager's registration, environment,
// documents folder, screen, files and folders, and the shell behind the notification area.
#include <filesystem>
#include <fstream>
#include <map>

#include "desktop_host/console/console_arguments.h"
#include "desktop_host/console/console_session.h"

namespace desktop_console {

namespace {

constexpr const char* kEmptyValue = "\"\"";

std::string ansi(const std::string& utf8) {
    return emu::control::ansiFromUtf8(utf8);
}

std::vector<std::uint8_t> stringValue(const std::string& text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

std::vector<std::uint8_t> dwordValue(std::uint32_t dword) {
    return {static_cast<std::uint8_t>(dword), static_cast<std::uint8_t>(dword >> 8),
            static_cast<std::uint8_t>(dword >> 16), static_cast<std::uint8_t>(dword >> 24)};
}

}  // namespace

void Session::noteNextStart(const std::string& what) {
    if (program_.running()) {
        output_.print("the running program read " + what +
                      " at its start: this takes effect at its next start");
    }
}

void Session::registry(const std::string& rest) {
    const auto space = rest.find(' ');
    const std::string kind = rest.substr(0, space);
    const std::string value = space == std::string::npos ? "" : rest.substr(space + 1);
    const HKEY hive = program_.setup().registryHive;
    const std::string& key = program_.setup().registryKey;
    if (kind == "missing" && value.empty()) {
        emu::control::removeRegistryKey(hive, key);
        downloaderRegistered_ = false;
        output_.print("download manager not registered: its registry key is gone");
    } else if ((kind == "sz" || kind == "expand_sz") && !value.empty()) {
        const std::string text = value == kEmptyValue ? "" : value;
        emu::control::setRegistryValue(hive, key, "", kind == "sz" ? REG_SZ : REG_EXPAND_SZ,
                                       stringValue(ansi(text)));
        downloaderRegistered_ = !text.empty();
        output_.print(std::string("download manager registered: ") +
                      (kind == "sz" ? "REG_SZ" : "REG_EXPAND_SZ") + " \"" + text + "\"");
    } else if (const auto dword = number(value, 0, UINT32_MAX); kind == "dword" && dword) {
        emu::control::setRegistryValue(hive, key, "", REG_DWORD,
                                       dwordValue(static_cast<std::uint32_t>(*dword)));
        downloaderRegistered_ = false;
        output_.print("download manager registered with a value of the wrong type: REG_DWORD " +
                      value);
    } else {
        printUsage("registry");
        return;
    }
    noteNextStart("the registry");
}

void Session::environment(const std::string& rest) {
    const auto space = rest.find(' ');
    const std::string name = rest.substr(0, space);
    if (space == std::string::npos || name.find('=') != std::string::npos) {
        printUsage("env");
        return;
    }
    const std::string value = rest.substr(rest.find_first_not_of(' ', space));
    emu::control::setEnvironmentVariable(ansi(name), ansi(value));
    output_.print("environment variable " + name + "=" + value);
}

void Session::documents(const std::string& rest) {
    if (rest == "unresolvable") {
        emu::control::setDocumentsFolder(std::nullopt);
        output_.print("the documents folder cannot be resolved");
        noteNextStart("the documents folder");
        return;
    }
    if (!isDrivePath(rest)) {
        printUsage("documents");
        return;
    }
    emu::control::setDocumentsFolder(ansi(rest));
    std::error_code ignored;
    std::filesystem::create_directories(emu::control::hostPath(ansi(rest)), ignored);
    output_.print("documents folder: " + rest);
    noteNextStart("the documents folder");
}

void Session::screen(const std::string& rest) {
    const auto size = words(rest);
    const auto width =
        size.size() == 2 ? number(size[0], kSmallestScreen, kLargestScreen) : std::nullopt;
    const auto height =
        size.size() == 2 ? number(size[1], kSmallestScreen, kLargestScreen) : std::nullopt;
    if (!width || !height) {
        printUsage("screen");
        return;
    }
    emu::control::setScreenSize(static_cast<int>(*width), static_cast<int>(*height));
    output_.print("screen: " + std::to_string(*width) + "x" + std::to_string(*height));
    noteNextStart("the screen's size to place its window");
}

void Session::files(const std::string& action, const std::string& typed) {
    const auto full = fullPath(typed, currentFolder_);
    if (!full) {
        printUsage(action);
        return;
    }
    const std::string& path = *full;
    if (isDriveRoot(path) && action != "exists") {
        output_.print(path + " is a whole drive: \"" + action + "\" takes a file or folder on it");
        return;
    }
    const std::filesystem::path host = emu::control::hostPath(ansi(path));
    std::error_code error;
    const bool folder = std::filesystem::is_directory(host, error);
    const bool there = std::filesystem::exists(host, error);
    if (action == "mkdir") {
        std::filesystem::create_directories(host, error);
        output_.print(folder ? path + ": a folder already"
                      : std::filesystem::is_directory(host, error)
                          ? path + ": folder made"
                          : path + ": a file is in the way");
    } else if (action == "touch") {
        std::filesystem::create_directories(host.parent_path(), error);
        std::ofstream(host, std::ios::app).flush();
        output_.print(there ? path + ": there already, left as it is" : path + ": empty file made");
    } else if (action == "delete") {
        std::filesystem::remove_all(host, error);
        output_.print(there ? path + ": deleted" : path + ": nothing to delete");
    } else if (folder) {
        output_.print(path + ": a folder");
    } else if (there) {
        output_.print(path + ": a file of " +
                      std::to_string(std::filesystem::file_size(host, error)) + " bytes");
    } else {
        output_.print(path + ": nothing there");
    }
}

std::string Session::whatIsThere(const std::string& path) const {
    const std::string parent = isDriveRoot(path) ? path : path.substr(0, path.find_last_of('\\'));
    return "\"dir " + (isDriveRoot(parent) || parent.size() > 2 ? parent : parent + "\\") +
           "\" lists what is there";
}

void Session::changeFolder(const std::string& rest) {
    if (rest.empty()) {
        output_.print("current folder: " + currentFolder_ +
                      " (the file commands take paths relative to it as well)");
        return;
    }
    const auto path = fullPath(rest, currentFolder_);
    if (!path) {
        printUsage("cd");
        return;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(emu::control::hostPath(ansi(*path)), error)) {
        output_.print(*path + ": no such folder (" + whatIsThere(*path) +
                      "); the current folder stays " + currentFolder_);
        return;
    }
    currentFolder_ = *path;
    output_.print("current folder: " + currentFolder_);
}

void Session::listFolder(const std::string& typed) {
    const auto full = fullPath(typed.empty() ? currentFolder_ : typed, currentFolder_);
    if (!full) {
        printUsage("dir");
        return;
    }
    const std::string& path = *full;
    const std::filesystem::path host = emu::control::hostPath(ansi(path));
    std::error_code error;
    if (!std::filesystem::is_directory(host, error)) {
        output_.print(path + (std::filesystem::exists(host, error)
                                  ? ": a file, not a folder (\"type " + path + "\" prints it)"
                                  : ": no such folder (" + whatIsThere(path) + ")"));
        return;
    }
    std::map<std::string, std::string> entries;  // by name, in the order of their bytes
    for (std::filesystem::directory_iterator it(host, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = emu::control::utf8FromAnsi(it->path().filename().string());
        entries[name] = it->is_directory(error)
                            ? name + "\\  (folder)"
                            : name + "  " + std::to_string(it->file_size(error)) + " bytes";
    }
    output_.print(path + ": " +
                  (entries.empty()       ? "empty"
                   : entries.size() == 1 ? "1 entry"
                                         : std::to_string(entries.size()) + " entries"));
    for (const auto& [name, line] : entries) {
        output_.print("  " + line);
    }
}

void Session::shell(const std::string& rest) {
    const bool running = emu::control::shellRunning();
    if (rest == "off") {
        emu::control::setShellRunning(false);
        output_.print(running
                          ? "notification area off: its icons are gone, and no program can add one "
                            "until \"shell on\""
                          : "the notification area is off already");
    } else if (rest == "on") {
        emu::control::setShellRunning(true);
        output_.print(running ? "the notification area is running already"
                              : "notification area on: \"TaskbarCreated\" went to every top-level "
                                "window, so that programs add their icons again");
    } else if (rest == "restart") {
        emu::control::restartShell();
        output_.print(
            "notification area restarted: its icons are gone, and \"TaskbarCreated\" went to "
            "every top-level window");
    } else {
        printUsage("shell");
    }
}

}  // namespace desktop_console
