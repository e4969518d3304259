#include "text/percent_decode.h"

#include "text/code_page.h"

#include <array>
#include <cstring>

namespace lornette {
namespace {

constexpr std::string_view hexDigits = "0123456789ABCDEF";
constexpr int notADigit = -2;

// Each byte's value as a digit: its place in hexDigits, small letters as their capitals.
constexpr std::array<int, 256> digitValues = [] {
    std::array<int, 256> values{};
    values.fill(notADigit);
    for (std::size_t place = 0; place < hexDigits.size(); ++place) {
        const auto digit = static_cast<unsigned char>(hexDigits[place]);
        values[digit] = static_cast<int>(place);
        if (digit >= 'A' && digit <= 'F') {
            values[digit - 'A' + 'a'] = static_cast<int>(place);
        }
    }
    return values;
}();

int digitAt(std::string_view text, std::size_t index) {
    return index < text.size() ? digitValues[static_cast<unsigned char>(text[index])] : 0;
}

std::string decodeEscapes(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        const void* found = std::memchr(text.data() + index, '%', text.size() - index);
        const std::size_t escape =
            found == nullptr ? text.size() : static_cast<const char*>(found) - text.data();
        decoded.append(text.data() + index, escape - index);
        if (escape == text.size()) {
            break;
        }
        // Escapes often come in runs, one per byte of a character.
        index = escape;
        do {
            const int value = 16 * digitAt(text, index + 1) + digitAt(text, index + 2);
            const auto byte = static_cast<unsigned char>(value & 0xFF);
            if (byte != 0) {
                decoded += static_cast<char>(byte);
            }
            index += 3;
        } while (index < text.size() && text[index] == '%');
    }
    return decoded;
}

}  // namespace

std::string percentDecode(std::string text, bool convertFromUtf8) {
    std::string decoded = decodeEscapes(text);
    if (!convertFromUtf8) {
        return decoded;
    }
    std::string().swap(text);
    return utf8ToCp936(decoded);
}

}  // namespace lornette
