#include "download/download_manager.h"

#include <vector>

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

}  // namespace lornette
