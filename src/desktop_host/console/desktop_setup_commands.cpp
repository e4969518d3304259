#include "desktop_host/console/desktop_setup_commands.h"

#include <filesystem>
#include <vector>

#include "desktop_host/console/console_arguments.h"
#include "desktop_host/console/desktop_texts.h"

namespace desktop_console {

namespace {

constexpr const char* kEmptyValue = "\"\"";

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

void DesktopSetupCommands::noteNextStart(const std::string& what) {
    if (program_.running()) {
        output_.print("the running program read " + what +
                      " at its start: this takes effect at its next start");
    }
}

Outcome DesktopSetupCommands::registry(const std::string& arguments) {
    const auto space = arguments.find(' ');
    const std::string kind = arguments.substr(0, space);
    const std::string value = space == std::string::npos ? "" : arguments.substr(space + 1);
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
    } else if (const auto dword = numberWithin(value, 0, UINT32_MAX); kind == "dword" && dword) {
        emu::control::setRegistryValue(hive, key, "", REG_DWORD,
                                       dwordValue(static_cast<std::uint32_t>(*dword)));
        downloaderRegistered_ = false;
        output_.print("download manager registered with a value of the wrong type: REG_DWORD " +
                      value);
    } else {
        return Outcome::PrintUsage;
    }
    noteNextStart("the registry");
    return Outcome::Done;
}

Outcome DesktopSetupCommands::environment(const std::string& arguments) {
    const auto space = arguments.find(' ');
    const std::string name = arguments.substr(0, space);
    if (space == std::string::npos || name.find('=') != std::string::npos) {
        return Outcome::PrintUsage;
    }
    const std::string value = arguments.substr(arguments.find_first_not_of(' ', space));
    emu::control::setEnvironmentVariable(ansi(name), ansi(value));
    output_.print("environment variable " + name + "=" + value);
    return Outcome::Done;
}

Outcome DesktopSetupCommands::documents(const std::string& arguments) {
    if (arguments == "unresolvable") {
        emu::control::setDocumentsFolder(std::nullopt);
        output_.print("the documents folder cannot be resolved");
        noteNextStart("the documents folder");
        return Outcome::Done;
    }
    if (!isDrivePath(arguments)) {
        return Outcome::PrintUsage;
    }
    emu::control::setDocumentsFolder(ansi(arguments));
    std::error_code ignored;
    std::filesystem::create_directories(emu::control::hostPath(ansi(arguments)), ignored);
    output_.print("documents folder: " + arguments);
    noteNextStart("the documents folder");
    return Outcome::Done;
}

Outcome DesktopSetupCommands::screen(const std::string& arguments) {
    const auto size = words(arguments);
    const auto width =
        size.size() == 2 ? numberWithin(size[0], kSmallestScreen, kLargestScreen) : std::nullopt;
    const auto height =
        size.size() == 2 ? numberWithin(size[1], kSmallestScreen, kLargestScreen) : std::nullopt;
    if (!width || !height) {
        return Outcome::PrintUsage;
    }
    emu::control::setScreenSize(static_cast<int>(*width), static_cast<int>(*height));
    output_.print("screen: " + std::to_string(*width) + "x" + std::to_string(*height));
    noteNextStart("the screen's size to place its window");
    return Outcome::Done;
}

Outcome DesktopSetupCommands::shell(const std::string& arguments) {
    const bool running = emu::control::shellRunning();
    if (arguments == "off") {
        emu::control::setShellRunning(false);
        output_.print(running ? "notification area off: its icons are gone, and no program can add "
                                "one until \"shell on\""
                              : "the notification area is off already");
    } else if (arguments == "on") {
        emu::control::setShellRunning(true);
        output_.print(running ? "the notification area is running already"
                              : "notification area on: \"TaskbarCreated\" went to every "
                                "top-level window, so that programs add their icons again");
    } else if (arguments == "restart") {
        emu::control::restartShell();
        output_.print(
            "notification area restarted: its icons are gone, and \"TaskbarCreated\" went to "
            "every top-level window");
    } else {
        return Outcome::PrintUsage;
    }
    return Outcome::Done;
}

void DesktopSetupCommands::installDownloader(const std::string& path) {
    if (!program_.setup().installDownloaderStandIn) {
        output_.print("this host has no download manager stand-in to install");
        return;
    }
    if (!isDrivePath(path)) {
        output_.print(
            "the path must be a full path on a drive, such as C:\\Program Files\\IDM\\IDMan.exe");
        return;
    }
    putDownloaderStandIn(ansi(path));
    output_.print("download manager stand-in installed and registered: " + path);
    noteNextStart("the registry");
}

bool DesktopSetupCommands::installNewcomerDownloader() {
    if (!program_.setup().installDownloaderStandIn) {
        return false;
    }
    putDownloaderStandIn(kNewcomerDownloader);
    return true;
}

void DesktopSetupCommands::putDownloaderStandIn(const std::string& windowsPath) {
    program_.setup().installDownloaderStandIn(windowsPath);
    downloaderRegistered_ = true;
    emu::control::setRegistryValue(program_.setup().registryHive, program_.setup().registryKey, "",
                                   REG_SZ, stringValue(windowsPath));
}

}  // namespace desktop_console
