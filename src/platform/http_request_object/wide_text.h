// Texts of the ANSI code page to and from the UTF-16 that WinHTTP's functions take.
#pragma once

#include "platform/win32.h"

#include <string>
#include <string_view>

namespace lornette::platform {

inline std::wstring wideFromAnsi(std::string_view text) {
    const auto length = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0) {
        MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), units);
    }
    return wide;
}

inline std::string ansiFromWide(std::wstring_view wide) {
    const auto length = static_cast<int>(wide.size());
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_ACP, 0, wide.data(), length, text.data(), bytes, nullptr, nullptr);
    }
    return text;
}

}  // namespace lornette::platform
