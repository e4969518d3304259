#include "text/code_page.h"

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
    const int ansiBytes =
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (ansiBytes <= 0) {
        return {};
    }
    // Twice the ANSI length holds the text in code page 936, whatever the ANSI code page is.
    const int capacity = 2 * ansiBytes;
    std::string text(static_cast<std::size_t>(capacity), ' ');
    WideCharToMultiByte(codePage, 0, wide.c_str(), -1, text.data(), capacity, nullptr, nullptr);
    return text.substr(0, text.find('\0'));
}

std::string utf8ToCp936(const std::string& text) {
    return fromWideText(toWideText(text, CP_UTF8), codePage936);
}

}  // namespace lornette
