// Files and folders on the host under the desktop's drive root, the module path and the
// current directory.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/emu/files/drive_root.h"
#include "platform/emu/kernel/threads.h"

using namespace emu::detail;

namespace {

struct FileObject final : KernelObject {
    std::string hostPath;
    bool signalled(TimePoint) const override { return true; }
};

DWORD copyOut(const std::string& text, LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const auto length = static_cast<DWORD>(std::min<std::size_t>(text.size(), size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return length;
}

}  // namespace

namespace {

struct Disposition {
    bool createsMissing = false;
    bool failsOnExisting = false;
    bool truncatesExisting = false;
};

std::optional<Disposition> dispositionOf(DWORD creation) {
    switch (creation) {
        case CREATE_NEW:
            return Disposition{true, true, false};
        case CREATE_ALWAYS:
            return Disposition{true, false, true};
        case OPEN_EXISTING:
            return Disposition{false, false, false};
        case OPEN_ALWAYS:
            return Disposition{true, false, false};
        case TRUNCATE_EXISTING:
            return Disposition{false, false, true};
        default:
            return std::nullopt;
    }
}

// What the creation disposition makes of the path: the last error it leaves, and whether a file
// is opened (or made) at all.
struct Outcome {
    DWORD error = ERROR_SUCCESS;
    bool opens = false;
    bool truncates = false;
};

Outcome outcomeFor(const std::string& host, const Disposition& disposition) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(host, error)) {
        return {ERROR_ACCESS_DENIED, false, false};
    }
    if (!fs::is_directory(fs::path(host).parent_path(), error)) {
        return {ERROR_PATH_NOT_FOUND, false, false};
    }
    if (fs::exists(host, error)) {
        if (disposition.failsOnExisting) {
            return {ERROR_FILE_EXISTS, false, false};
        }
        // Opening over an existing file succeeds; the dispositions that may create a file say
        // that it existed.
        return {disposition.createsMissing ? static_cast<DWORD>(ERROR_ALREADY_EXISTS)
                                           : static_cast<DWORD>(ERROR_SUCCESS),
                true, disposition.truncatesExisting};
    }
    if (!disposition.createsMissing) {
        return {ERROR_FILE_NOT_FOUND, false, false};
    }
    return {ERROR_SUCCESS, true, true};
}

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD creation, DWORD,
                   HANDLE) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const auto disposition = dispositionOf(creation);
    if (path == nullptr || !disposition) {
        self.lastError = ERROR_INVALID_PARAMETER;
        return INVALID_HANDLE_VALUE;
    }
    const std::string host = toHostPath(desktop, *self.process, path);
    const Outcome outcome = outcomeFor(host, *disposition);
    if (!outcome.opens) {
        self.lastError = outcome.error;
        return INVALID_HANDLE_VALUE;
    }
    std::ofstream file(host, outcome.truncates ? std::ios::binary | std::ios::trunc
                                               : std::ios::binary | std::ios::app);
    if (!file) {
        self.lastError = ERROR_ACCESS_DENIED;
        return INVALID_HANDLE_VALUE;
    }
    auto object = std::make_shared<FileObject>();
    object->hostPath = host;
    self.lastError = outcome.error;
    return addHandle(desktop, *self.process, object);
}

// One folder, in a folder that exists; a name already taken, by a folder or a file, fails.
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
    namespace fs = std::filesystem;
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    if (path == nullptr) {
        self.lastError = ERROR_PATH_NOT_FOUND;
        return FALSE;
    }
    const std::string host = toHostPath(desktop, *self.process, path);
    std::error_code error;
    if (fs::exists(host, error)) {
        self.lastError = ERROR_ALREADY_EXISTS;
        return FALSE;
    }
    if (!fs::is_directory(fs::path(host).parent_path(), error)) {
        self.lastError = ERROR_PATH_NOT_FOUND;
        return FALSE;
    }
    if (!fs::create_directory(host, error)) {
        self.lastError = ERROR_ACCESS_DENIED;
        return FALSE;
    }
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPVOID) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    auto object = std::dynamic_pointer_cast<FileObject>(findHandle(*self.process, file));
    if (!object) {
        self.lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    std::ofstream out(object->hostPath, std::ios::binary | std::ios::app);
    out.write(static_cast<const char*>(data), size);
    if (written != nullptr) {
        *written = out ? size : 0;
    }
    return out ? TRUE : FALSE;
}

DWORD GetModuleFileNameA(HMODULE, LPSTR path, DWORD size) {
    Lock lock = lockDesktop();
    return copyOut(Desktop::instance().currentThread(lock).process->imagePath, path, size);
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    std::error_code error;
    if (path == nullptr ||
        !std::filesystem::is_directory(toHostPath(desktop, *self.process, path), error)) {
        self.lastError = ERROR_FILE_NOT_FOUND;
        return FALSE;
    }
    std::string directory = path;
    std::replace(directory.begin(), directory.end(), '/', '\\');
    if (directory.size() < 2 || directory[1] != ':') {
        directory = self.process->currentDirectory + "\\" + directory;
    }
    while (directory.size() > 3 && directory.back() == '\\') {
        directory.pop_back();
    }
    self.process->currentDirectory = directory;
    return TRUE;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR path) {
    Lock lock = lockDesktop();
    const std::string& directory =
        Desktop::instance().currentThread(lock).process->currentDirectory;
    if (path == nullptr || size <= directory.size()) {
        return static_cast<DWORD>(directory.size() + 1);
    }
    return copyOut(directory, path, size);
}

BOOL PathFileExistsA(LPCSTR path) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (path == nullptr || *path == '\0') {
        return FALSE;
    }
    std::error_code error;
    return std::filesystem::exists(toHostPath(desktop, *desktop.currentThread(lock).process, path),
                                   error)
               ? TRUE
               : FALSE;
}
