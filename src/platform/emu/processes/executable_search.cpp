#include "platform/emu/processes/executable_search.h"
#include "platform/emu/files/drive_root.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace emu::detail {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool hasFolder(std::string_view name) {
    return name.find_first_of("\\/:") != std::string_view::npos;
}

std::string withDefaultExtension(std::string name) {
    const auto lastPart = name.find_last_of("\\/:");
    const auto dot = name.find('.', lastPart == std::string::npos ? 0 : lastPart + 1);
    return dot == std::string::npos ? name + ".exe" : name;
}

std::string folderOf(const std::string& windowsPath) {
    const auto last = windowsPath.find_last_of("\\/");
    return last == std::string::npos ? std::string() : windowsPath.substr(0, last);
}

std::string environmentValue(const Desktop& desktop, const std::string& name) {
    const auto found = desktop.files.environment.find(lowerAscii(name));
    return found == desktop.files.environment.end() ? std::string() : found->second.second;
}

// The folders a bare executable name is looked for in, in order.
std::vector<std::string> searchFolders(const Desktop& desktop, const ProcessRecord& parent) {
    std::vector<std::string> folders{folderOf(parent.imagePath), parent.currentDirectory};
    const std::string windows = environmentValue(desktop, "SystemRoot");
    folders.push_back(windows + "\\System32");
    folders.push_back(windows);
    const std::string path = environmentValue(desktop, "PATH");
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find(';', start), path.size());
        if (end > start) {
            folders.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return folders;
}

enum class Kind { Missing, MissingFolder, Folder, File };

Kind kindOf(const std::string& hostPath) {
    std::error_code error;
    const auto status = std::filesystem::status(hostPath, error);
    if (std::filesystem::is_regular_file(status)) {
        return Kind::File;
    }
    if (std::filesystem::is_directory(status)) {
        return Kind::Folder;
    }
    const auto folder = std::filesystem::path(hostPath).parent_path();
    return std::filesystem::is_directory(folder, error) ? Kind::Missing : Kind::MissingFolder;
}

DWORD errorFor(Kind kind) {
    switch (kind) {
        case Kind::Folder:
            return ERROR_ACCESS_DENIED;
        case Kind::MissingFolder:
            return ERROR_PATH_NOT_FOUND;
        default:
            return ERROR_FILE_NOT_FOUND;
    }
}

// One candidate name, with ".exe" added where it has no extension.
FoundExecutable lookUp(Desktop& desktop, const ProcessRecord& parent, const std::string& name,
                       bool addExtension) {
    const std::string file = addExtension ? withDefaultExtension(name) : name;
    if (file.empty()) {
        return {"", "", ERROR_FILE_NOT_FOUND};
    }
    std::vector<std::string> paths;
    if (hasFolder(file)) {
        paths.push_back(file);
    } else {
        for (const std::string& folder : searchFolders(desktop, parent)) {
            const bool separated = !folder.empty() && isSeparator(folder.back());
            paths.push_back(folder + (separated ? "" : "\\") + file);
        }
    }
    std::optional<Kind> first;
    for (const std::string& path : paths) {
        const std::string host = toHostPath(desktop, parent, path);
        const Kind kind = kindOf(host);
        if (kind == Kind::File) {
            return {path, host, ERROR_SUCCESS};
        }
        first = first.value_or(kind);
    }
    return {"", "",
            hasFolder(file) ? errorFor(first.value_or(Kind::Missing))
                            : static_cast<DWORD>(ERROR_FILE_NOT_FOUND)};
}

}  // namespace

FoundExecutable findCommandLineExecutable(Desktop& desktop, const ProcessRecord& parent,
                                          std::string_view commandLine) {
    std::size_t start = 0;
    while (start < commandLine.size() && isBlank(commandLine[start])) {
        ++start;
    }
    const std::string_view rest = commandLine.substr(start);
    if (!rest.empty() && rest.front() == '"') {
        const auto close = rest.find('"', 1);
        const auto length = close == std::string_view::npos ? std::string_view::npos : close - 1;
        return lookUp(desktop, parent, std::string(rest.substr(1, length)), true);
    }
    // When no prefix names a file, the error is the one the first name gave.
    std::optional<FoundExecutable> first;
    for (std::size_t end = 0; end <= rest.size(); ++end) {
        const bool tokenEnds = end == rest.size() || isBlank(rest[end]);
        if (!tokenEnds || end == 0 || isBlank(rest[end - 1])) {
            continue;
        }
        FoundExecutable found = lookUp(desktop, parent, std::string(rest.substr(0, end)), true);
        if (found.error == ERROR_SUCCESS) {
            return found;
        }
        first = first.value_or(found);
    }
    return first.value_or(FoundExecutable{"", "", ERROR_FILE_NOT_FOUND});
}

FoundExecutable findNamedExecutable(Desktop& desktop, const ProcessRecord& parent,
                                    std::string_view name) {
    return lookUp(desktop, parent, std::string(name), false);
}

}  // namespace emu::detail
