#include "text/code_page.h"

#include <algorithm>
#include <cstring>

namespace lornette {

WideText toWideText(const std::string& text, UINT codePage) {
    // No code page reads a byte as more than one unit, so the text up to its first zero byte,
    // with that zero, fits in one unit per byte; the zero comes back as the last unit.
    const std::size_t bytes = std::strlen(text.c_str()) + 1;
    WideText wide(bytes, WCHAR{0});
    const int units =
        MultiByteToWideChar(codePage, 0, text.c_str(), -1, wide.data(), static_cast<int>(bytes));
    if (units <= 0) {
        return {};
    }
    wide.resize(static_cast<std::size_t>(units) - 1);
    return wide;
}

std::string fromWideText(const WideText& wide, UINT codePage) {
    // The text up to its first zero unit, with that zero, as the platform would measure it.
    const int units = static_cast<int>(std::min(wide.find(WCHAR{0}), wide.size())) + 1;
    const int ansiBytes =
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), units, nullptr, 0, nullptr, nullptr);
    if (ansiBytes <= 0) {
        return {};
    }
    // Twice the ANSI length holds the text in code page 936, whatever the ANSI code page is.
    const int capacity = 2 * ansiBytes;
    std::string text(static_cast<std::size_t>(capacity), ' ');
    WideCharToMultiByte(codePage, 0, wide.c_str(), units, text.data(), capacity, nullptr, nullptr);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

std::string utf8ToCp936(const std::string& text) {
    return fromWideText(toWideText(text, CP_UTF8), codePage936);
}

}  // namespace lornette
