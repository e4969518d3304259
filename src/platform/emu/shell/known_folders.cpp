// The shell's known folders: the user's folders named by id rather than by a CSIDL number, their
// paths handed out as UTF-16 in task memory, and the folders made on the drives.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/emu/files/drive_root.h"
#include "platform/emu/shell/user_folders.h"

using namespace emu::detail;

namespace emu::detail {

void makeUserFolders(Desktop& desktop) {
    for (const auto* folder : {&desktop.shell.documentsFolder, &desktop.shell.downloadsFolder}) {
        if (*folder) {
            std::error_code ignored;
            std::filesystem::create_directories(
                toHostPath(desktop, *desktop.kernel.defaultProcess, **folder), ignored);
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories(
        toHostPath(desktop, *desktop.kernel.defaultProcess, desktop.shell.localAppDataFolder),
        ignored);
}

}  // namespace emu::detail

namespace {

bool sameId(const KNOWNFOLDERID& a, const KNOWNFOLDERID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof(a.Data4)) == 0;
}

// The path of a known folder the desktop has, none when it cannot be resolved.
std::optional<std::string> knownFolder(REFKNOWNFOLDERID folder) {
    Lock lock = lockDesktop();
    const ShellState& shell = Desktop::instance().shell;
    return sameId(folder, FOLDERID_Downloads) ? shell.downloadsFolder : shell.localAppDataFolder;
}

// The path as a zero-terminated UTF-16 text in memory that CoTaskMemFree frees; null when it
// cannot be converted.
PWSTR taskMemoryCopy(const std::string& path) {
    const int length = static_cast<int>(path.size());
    const int units = MultiByteToWideChar(CP_ACP, 0, path.data(), length, nullptr, 0);
    if (units <= 0) {
        return nullptr;
    }
    auto* wide =
        static_cast<PWSTR>(std::malloc((static_cast<std::size_t>(units) + 1) * sizeof(WCHAR)));
    if (wide == nullptr) {
        return nullptr;
    }
    MultiByteToWideChar(CP_ACP, 0, path.data(), length, wide, units);
    wide[units] = u'\0';
    return wide;
}

}  // namespace

HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID folder, DWORD flags, HANDLE token, PWSTR* path) {
    if (path == nullptr) {
        return E_INVALIDARG;
    }
    *path = nullptr;
    if (flags != KF_FLAG_DEFAULT || token != nullptr) {
        return E_INVALIDARG;
    }
    if (!sameId(folder, FOLDERID_Downloads) && !sameId(folder, FOLDERID_LocalAppData)) {
        // A known folder that is not present on this system.
        return E_INVALIDARG;
    }
    const std::optional<std::string> found = knownFolder(folder);
    if (!found) {
        return E_FAIL;
    }
    *path = taskMemoryCopy(*found);
    return *path != nullptr ? S_OK : E_FAIL;
}

namespace emu::control {

void setDriveRoot(const std::string& hostFolder) {
    Lock lock = lockDesktop();
    Desktop& desktop = Desktop::instance();
    useDriveRoot(desktop, hostFolder);
    makeUserFolders(desktop);
}

void setDocumentsFolder(std::optional<std::string> windowsPath) {
    Lock lock = lockDesktop();
    Desktop::instance().shell.documentsFolder = std::move(windowsPath);
}

void setDownloadsFolder(std::optional<std::string> windowsPath) {
    Lock lock = lockDesktop();
    Desktop::instance().shell.downloadsFolder = std::move(windowsPath);
}

}  // namespace emu::control
