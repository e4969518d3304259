#include "app/startup.h"

#include <vector>

#include "app/event_wiring.h"
#include "app/program_state.h"
#include "app/single_instance.h"
#include "clipboard/clipboard_watcher.h"
#include "common/program_texts.h"
#include "download/download_manager.h"
#include "main_window/main_window.h"
#include "platform/handle_owners.h"

namespace lornette {

namespace {

// The default value's bytes and type; no bytes when it cannot be read.
std::vector<char> readDefaultValue(HKEY hive, const char* path, DWORD& type) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(hive, path, 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return {};
    }
    const RegistryKeyOwner key(opened);
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return {};
    }
    // One zero more than the value holds: a stored string need not end in one.
    std::vector<char> data(size + 1, '\0');
    if (RegQueryValueExA(key.get(), nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()),
                         &size) != ERROR_SUCCESS) {
        return {};
    }
    return data;
}

std::string expandEnvironment(const std::string& text) {
    const DWORD size = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    if (size == 0) {
        return text;
    }
    std::vector<char> expanded(size + 1, '\0');
    ExpandEnvironmentStringsA(text.c_str(), expanded.data(), size);
    return expanded.data();
}

std::string documentsFolder() {
    char path[MAX_PATH + 1] = {};
    if (!SHGetSpecialFolderPathA(nullptr, path, CSIDL_PERSONAL, FALSE)) {
        return {};
    }
    return path;
}

void createEmptyFile(const std::string& path) {
    const KernelHandleOwner file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

std::string readDownloaderPath() {
    DWORD type = REG_NONE;
    const std::vector<char> value =
        readDefaultValue(downloadManager::registryHive(), downloadManager::kRegistryKey, type);
    if (value.empty()) {
        return {};
    }
    const std::string text = value.data();  // up to the first zero
    switch (type) {
        case REG_SZ:
            return text;
        case REG_EXPAND_SZ:
            return expandEnvironment(text);
        default:
            return {};
    }
}

void showNotice(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), programTexts::kNoticeTitle, MB_OK | MB_TASKMODAL);
}

std::string markerPath() {
    std::string folder = documentsFolder();
    if (!folder.empty() && folder.back() != '\\') {
        folder += '\\';
    }
    return folder + kMarkerFileName;
}

void showFirstRunNotice() {
    if (PathFileExistsA(markerPath().c_str())) {
        return;
    }
    showNotice(downloaderPath.empty() ? std::string(programTexts::kNotInstalledNotice)
                                      : programTexts::kPathFoundNotice + downloaderPath);
    createEmptyFile(markerPath());
}

void onMainWindowCreated() {
    ensureSingleInstance(kSingleInstanceEventName);
    downloaderPath = readDownloaderPath();
    if (downloaderPath.empty()) {
        showNotice(programTexts::kPathUnreadableNotice);
    }
    showFirstRunNotice();
    clipboardWatcher::install();
    trayIcon->addIcon(mainWindow, nullptr, "");
    trayIcon->setEventHandler(onTrayEvent);
}

}  // namespace lornette
