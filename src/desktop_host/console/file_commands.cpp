#include "desktop_host/console/file_commands.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "desktop_host/console/console_arguments.h"
#include "desktop_host/console/desktop_texts.h"
#include "desktop_host/console/terminal_text.h"

namespace desktop_console {

namespace {

// How much of a binary file "type" shows.
constexpr std::size_t kBinaryBytesShown = 16;

std::string hexBytes(const std::string& bytes, std::size_t count) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && i < count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text += (i == 0 ? "" : " ") + std::string{kHex[byte >> 4], kHex[byte & 0x0F]};
    }
    return text + (bytes.size() > count ? " ..." : "");
}

}  // namespace

Outcome FileCommands::onPath(const std::string& command, const std::string& arguments) {
    const auto full = fullPath(arguments, currentFolder_);
    if (!full) {
        return Outcome::PrintUsage;
    }
    const std::string& path = *full;
    if (isDriveRoot(path) && command != "exists") {
        output_.print(path + " is a whole drive: \"" + command + "\" takes a file or folder on it");
        return Outcome::Done;
    }
    const std::filesystem::path host = emu::control::hostPath(ansi(path));
    std::error_code error;
    const bool folder = std::filesystem::is_directory(host, error);
    const bool there = std::filesystem::exists(host, error);
    if (command == "mkdir") {
        std::filesystem::create_directories(host, error);
        output_.print(folder ? path + ": a folder already"
                      : std::filesystem::is_directory(host, error)
                          ? path + ": folder made"
                          : path + ": a file is in the way");
    } else if (command == "touch") {
        std::filesystem::create_directories(host.parent_path(), error);
        std::ofstream(host, std::ios::app).flush();
        output_.print(there ? path + ": there already, left as it is" : path + ": empty file made");
    } else if (command == "delete") {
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
    return Outcome::Done;
}

std::string FileCommands::whatIsThere(const std::string& path) const {
    const std::string parent = isDriveRoot(path) ? path : path.substr(0, path.find_last_of('\\'));
    return "\"dir " + (isDriveRoot(parent) || parent.size() > 2 ? parent : parent + "\\") +
           "\" lists what is there";
}

Outcome FileCommands::changeFolder(const std::string& arguments) {
    if (arguments.empty()) {
        output_.print("current folder: " + currentFolder_ +
                      " (the file commands take paths relative to it as well)");
        return Outcome::Done;
    }
    const auto path = fullPath(arguments, currentFolder_);
    if (!path) {
        return Outcome::PrintUsage;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(emu::control::hostPath(ansi(*path)), error)) {
        output_.print(*path + ": no such folder (" + whatIsThere(*path) +
                      "); the current folder stays " + currentFolder_);
        return Outcome::Done;
    }
    currentFolder_ = *path;
    output_.print("current folder: " + currentFolder_);
    return Outcome::Done;
}

Outcome FileCommands::listFolder(const std::string& arguments) {
    const auto full = fullPath(arguments.empty() ? currentFolder_ : arguments, currentFolder_);
    if (!full) {
        return Outcome::PrintUsage;
    }
    const std::string& path = *full;
    const std::filesystem::path host = emu::control::hostPath(ansi(path));
    std::error_code error;
    if (!std::filesystem::is_directory(host, error)) {
        output_.print(path + (std::filesystem::exists(host, error)
                                  ? ": a file, not a folder (\"type " + path + "\" prints it)"
                                  : ": no such folder (" + whatIsThere(path) + ")"));
        return Outcome::Done;
    }
    std::map<std::string, std::string> entries;  // by name, in the order of their bytes
    for (std::filesystem::directory_iterator it(host, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = utf8(it->path().filename().string());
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
    return Outcome::Done;
}

Outcome FileCommands::typeFile(const std::string& arguments) {
    const auto full = fullPath(arguments, currentFolder_);
    if (!full) {
        return Outcome::PrintUsage;
    }
    const std::string& path = *full;
    const std::filesystem::path host = emu::control::hostPath(ansi(path));
    std::error_code error;
    if (std::filesystem::is_directory(host, error)) {
        output_.print(path + ": a folder (\"dir " + path + "\" lists it)");
        return Outcome::Done;
    }
    std::ifstream file(host, std::ios::binary);
    if (!file) {
        output_.print(path + ": no such file (" + whatIsThere(path) + ")");
        return Outcome::Done;
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (looksBinary(content.str())) {
        output_.print(path + ": binary contents, " + std::to_string(content.str().size()) +
                      " bytes, beginning " + hexBytes(content.str(), kBinaryBytesShown));
        return Outcome::Done;
    }
    // Files the program's world wrote are code page 936; a download may well be UTF-8.
    std::istringstream lines(isUtf8(content.str()) ? content.str() : utf8(content.str()));
    output_.print(path + ":");
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        output_.print("  " + line);
    }
    return Outcome::Done;
}

}  // namespace desktop_console
