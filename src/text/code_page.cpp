#include "text/code_page.h"

#include <cstdint>
#include <cstring>

namespace lornette {
namespace {

// The position of the first zero unit, or the length when there is none; four units at a time.
std::size_t firstZeroUnit(const WideText& wide) {
    constexpr std::uint64_t ones = 0x0001000100010001;
    constexpr std::uint64_t highs = 0x8000800080008000;
    std::size_t index = 0;
    for (; index + 4 <= wide.size(); index += 4) {
        std::uint64_t units = 0;
        std::memcpy(&units, wide.data() + index, sizeof units);
        if (((units - ones) & ~units & highs) != 0) {
            break;
        }
    }
    while (index < wide.size() && wide[index] != 0) {
        ++index;
    }
    return index;
}

// The length of what a buffer of spaces holds, up to its first zero byte, once a conversion has
// written `converted` bytes to its start; bytes past those are set to the spaces they stand for.
std::size_t keepUpToFirstZero(char* buffer, std::size_t converted, std::size_t size) {
    if (const void* zero = std::memchr(buffer, 0, converted)) {
        return static_cast<std::size_t>(static_cast<const char*>(zero) - buffer);
    }
    std::memset(buffer + converted, ' ', size - converted);
    return size;
}

}  // namespace

WideText toWideText(const std::string& text, UINT codePage) {
    // No code page reads a byte as more than one unit, so the text up to its first zero byte,
    // with that zero, fits in one unit per byte; the zero comes back as the last unit. Only the
    // units the conversion writes are kept, so the buffer needs no zeros beforehand.
    const std::size_t bytes = std::strlen(text.c_str()) + 1;
    WideText wide;
    wide.resize_and_overwrite(bytes, [&](WCHAR* buffer, std::size_t size) -> std::size_t {
        const int units =
            MultiByteToWideChar(codePage, 0, text.c_str(), -1, buffer, static_cast<int>(size));
        return units <= 0 ? 0 : static_cast<std::size_t>(units) - 1;
    });
    return wide;
}

std::string fromWideText(const WideText& wide, UINT codePage) {
    // The text up to its first zero unit, with that zero, as the platform would measure it.
    const int units = static_cast<int>(firstZeroUnit(wide)) + 1;
    const int ansiBytes =
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), units, nullptr, 0, nullptr, nullptr);
    if (ansiBytes <= 0) {
        return {};
    }
    // Twice the ANSI length holds the text in code page 936, whatever the ANSI code page is.
    std::string text;
    text.resize_and_overwrite(2 * static_cast<std::size_t>(ansiBytes), [&](char* buffer,
                                                                           std::size_t size) {
        const int written = WideCharToMultiByte(codePage, 0, wide.c_str(), units, buffer,
                                                static_cast<int>(size), nullptr, nullptr);
        return keepUpToFirstZero(buffer, written > 0 ? static_cast<std::size_t>(written) : 0, size);
    });
    return text;
}

std::string utf8ToCp936(const std::string& text) {
    return fromWideText(toWideText(text, CP_UTF8), codePage936);
}

}  // namespace lornette
