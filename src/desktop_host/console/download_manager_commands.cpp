#include "desktop_host/console/download_manager_commands.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "desktop_host/console/desktop_console.h"
#include "desktop_host/console/desktop_texts.h"

namespace desktop_console {

namespace {

constexpr std::chrono::milliseconds kDownloadsTimeout{30000};

}  // namespace

void DownloadManagerCommands::awaitDownloads() {
    if (started_.empty()) {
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
        for (const DWORD process : started_.all()) {
            const bool running = !emu::control::exitCode(process).has_value();
            const std::string windows = windowsOf(process);
            if (!running && windows.empty()) {
                continue;
            }
            if (std::find(waitedFor.begin(), waitedFor.end(), process) == waitedFor.end()) {
                waitedFor.push_back(process);
            }
            left += (left.empty() ? "" : "; ") + started_.nameOf(process) +
                    (running ? "" : ", ended") + (windows.empty() ? "" : ", with " + windows);
        }
        return left.empty();
    };
    const bool over = time_.waitFor(downloadsOver, kDownloadsTimeout);
    std::string names;
    for (const DWORD process : waitedFor) {
        names += (names.empty() ? "" : ", ") + started_.nameOf(process);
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
        failures_.note("await-downloads gave up");
    }
}

std::string DownloadManagerCommands::windowsOf(DWORD processId) const {
    std::string windows;
    for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, nullptr); window != nullptr;
         window = FindWindowExA(nullptr, window, nullptr, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId) {
            windows += (windows.empty() ? "" : ", ") + std::string("dialog ") +
                       quotedText(windowText(window)) +
                       (IsWindowVisible(window) ? "" : " (hidden)");
        }
    }
    return windows;
}

}  // namespace desktop_console
