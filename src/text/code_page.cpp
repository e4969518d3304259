#include "text/code_page.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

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

constexpr std::size_t conversionPieceBytes = std::size_t{1} << 20;

// Where the first piece of a text ends: before the first ASCII byte from conversionPieceBytes
// on, or at the text's end.
std::size_t pieceEnd(std::string_view text) {
    if (text.size() <= conversionPieceBytes) {
        return text.size();
    }
    const auto ascii = std::find_if(text.begin() + conversionPieceBytes, text.end(), [](char byte) {
        return static_cast<unsigned char>(byte) < 0x80;
    });
    return static_cast<std::size_t>(ascii - text.begin());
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
    // The room asked for is twice what the text takes in code page 936; cells of a listed page
    // are kept, and would each keep that room.
    text.shrink_to_fit();
    return text;
}

std::string utf8ToCp936(const std::string& text) {
    const std::string_view whole(text.c_str());
    std::string converted;
    // A character takes no more bytes in code page 936 than in UTF-8.
    converted.reserve(whole.size());
    for (std::string_view rest = whole; !rest.empty();) {
        const std::string_view piece = rest.substr(0, pieceEnd(rest));
        rest.remove_prefix(piece.size());
        const WideText wide = toWideText(std::string(piece), CP_UTF8);
        if (wide.empty()) {
            return {};
        }
        converted += fromWideText(wide, codePage936);
    }
    return converted;
}

}  // namespace lornette
