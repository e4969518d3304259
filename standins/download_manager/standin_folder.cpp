#include "standins/download_manager/standin_folder.h"

#include <memory>

#include "platform/win32.h"

namespace standin {

namespace {

struct TaskMemoryFree {
    void operator()(PWSTR memory) const { CoTaskMemFree(memory); }
};
using TaskMemoryText = std::unique_ptr<WCHAR, TaskMemoryFree>;

std::optional<std::string> ansiFromWide(LPCWSTR wide) {
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_ACP, 0, wide, -1, text.data(), size, nullptr, nullptr) != size) {
        return std::nullopt;
    }
    text.pop_back();  // the terminating zero
    return text;
}

std::optional<std::string> knownFolder(REFKNOWNFOLDERID folder) {
    PWSTR path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(folder, KF_FLAG_DEFAULT, nullptr, &path);
    // The caller frees the path whether the call succeeded or not.
    const TaskMemoryText owned(path);
    if (result != S_OK || path == nullptr) {
        return std::nullopt;
    }
    return ansiFromWide(path);
}

}  // namespace

std::optional<std::string> downloadsFolder() {
    return knownFolder(FOLDERID_Downloads);
}

std::optional<std::string> recordsFolder() {
    const std::optional<std::string> localAppData = knownFolder(FOLDERID_LocalAppData);
    if (!localAppData) {
        return std::nullopt;
    }
    std::string folder = *localAppData + "\\" + kRecordsFolderName;
    if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace standin
