#include "standins/download_manager/standin_request.h"

#include <cstdio>
#include <string_view>

namespace standin {

namespace {

constexpr const char* kDefaultName = "download";

// Characters no Windows file name holds become "_"; so do names of no file at all.
std::string safeFileName(std::string_view name) {
    std::string safe;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool forbidden =
            byte < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
        safe += forbidden ? '_' : c;
    }
    if (safe.empty() || safe == "." || safe == "..") {
        return kDefaultName;
    }
    return safe;
}

}  // namespace

DownloadRequest requestFrom(const std::vector<std::string>& arguments) {
    DownloadRequest request;
    std::string name;
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "/d") {
            request.url = arguments[++i];
        } else if (arguments[i] == "/f") {
            name = arguments[++i];
        }
    }
    request.fileName = safeFileName(name);
    return request;
}

std::string describeArguments(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        text += "argument " + std::to_string(i) + ": ";
        for (char c : arguments[i]) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) {
                char escaped[5];
                std::snprintf(escaped, sizeof(escaped), "\\x%02X", byte);
                text += escaped;
            } else {
                text += c;
            }
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace standin
