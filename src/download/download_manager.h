// Every contact the program has with the download manager, gathered in one place: where it is
// installed, how it is started, and the dialogs of its that the program acts on.
#pragma once

#include <string>

#include "common/program_texts.h"
#include "platform/win32.h"

namespace lornette {

// The download manager's command path from the registry (registryHive, kRegistryKey): a string
// value as it stands, an expandable one with its environment variables expanded; empty when it
// cannot be read or is of any other type. The program reads it once at start.
std::string readDownloaderPath();

}  // namespace lornette

namespace lornette::downloadManager {

// Install location: the default value of its COM local server's key, read once at start.
inline HKEY registryHive() {
    return HKEY_LOCAL_MACHINE;
}
inline constexpr const char* kRegistryKey =
    "SOFTWARE\\Classes\\WOW6432Node\\CLSID\\{AC746233-E9D3-49CD-862F-068F7B7CCCA4}"
    "\\LocalServer32";

// Command line: path, then kLinkSwitch, the link, kNameSwitch, the file name, kCommandLineEnd.
// The link and the file name each stand between quotation marks (see download_command_line.h).
inline constexpr const char* kLinkSwitch = " /d \"";
inline constexpr const char* kNameSwitch = "\" /n /f \"";
inline constexpr const char* kCommandLineEnd = "\"";
// How long a hand-off waits for the started download manager to wait for input.
inline constexpr DWORD kStartIdleTimeoutMs = 1000;

// Dialogs acted on by the automation timer.
inline constexpr const char* kDialogClass = "#32770";
inline constexpr const char* kDetailsButtonClass = "Button";
inline constexpr const char* kDetailsButtonTitle = programTexts::kDetailsButtonTitle;
inline constexpr const char* kManagerBoxTitle = "Internet Download Manager";
inline constexpr POINT kDetailsClickPoint{371, -14};
inline constexpr WPARAM kManagerBoxKey = VK_RETURN;
inline constexpr LPARAM kManagerBoxKeyFlags = 0;

}  // namespace lornette::downloadManager
