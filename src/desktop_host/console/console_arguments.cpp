#include "desktop_host/console/console_arguments.h"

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

std::optional<std::int64_t> number(const std::string& text, std::int64_t lowest,
                                   std::int64_t highest) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

bool isDrivePath(const std::string& path) {
    return path.size() > 3 && std::isalpha(static_cast<unsigned char>(path[0])) != 0 &&
           path[1] == ':' && path[2] == '\\' && path.find_first_not_of("\\. ", 3) != path.npos;
}

}  // namespace desktop_console
