#include "desktop_host/console/console_arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

namespace desktop_console {

std::vector<std::string> words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> result;
    for (std::string word; stream >> word;) {
        result.push_back(word);
    }
    return result;
}

std::optional<std::int64_t> numberWithin(const std::string& text, std::int64_t lowest,
                                         std::int64_t highest) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> fullPath(const std::string& typed, const std::string& currentFolder) {
    std::string path = typed;
    std::replace(path.begin(), path.end(), '/', '\\');
    if (path.empty() || path.find_first_of("*?\"<>|") != std::string::npos) {
        return std::nullopt;
    }
    const bool hasDrive = path.size() >= 2 &&
                          std::isalpha(static_cast<unsigned char>(path[0])) != 0 && path[1] == ':';
    std::string drive = hasDrive ? path.substr(0, 2) : currentFolder.substr(0, 2);
    drive[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
    std::string rest = hasDrive ? path.substr(2) : path;
    if (rest.find(':') != std::string::npos) {
        return std::nullopt;
    }
    // A drive alone is its root, and a path with a drive starts there: the console keeps one
    // current folder, not one per drive.
    std::vector<std::string> parts;
    if (!hasDrive && !rest.starts_with('\\')) {
        rest = currentFolder.substr(2) + "\\" + rest;
    }
    for (std::size_t start = 0; start <= rest.size();) {
        const auto end = std::min(rest.find('\\', start), rest.size());
        const std::string part = rest.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
            continue;
        }
        if (part.find_first_not_of(". ") == std::string::npos) {
            return std::nullopt;
        }
        parts.push_back(part);
    }
    std::string full = drive + "\\";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        full += (i == 0 ? "" : "\\") + parts[i];
    }
    return full;
}

bool isDriveRoot(const std::string& path) {
    return path.size() == 3 && path[1] == ':' && path[2] == '\\';
}

bool isDrivePath(const std::string& path) {
    return path.size() > 3 && std::isalpha(static_cast<unsigned char>(path[0])) != 0 &&
           path[1] == ':' && path[2] == '\\' && path.find_first_not_of("\\. ", 3) != path.npos;
}

}  // namespace desktop_console
