// Percent-decoding of any page text: never a zero byte, with or without the conversion from
// UTF-8, and the bytes the documented digit rule gives.
#include "support/property.h"
#include "text/percent_decode.h"

#include <string>

namespace {

using fuzz_support::require;

// A digit's value by the documented table: its place in "0123456789ABCDEF" (small letters as
// capitals), 0 past the end of the text, -2 for any other byte.
int digitValue(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    const char c = text[at];
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -2;
}

// The decoding step by step, one byte at a time, as its rules are written.
std::string decodedByTheRules(std::string_view text) {
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded += text[at];
            continue;
        }
        const int value = 16 * digitValue(text, at + 1) + digitValue(text, at + 2);
        const auto byte = static_cast<unsigned char>(value & 0xFF);
        if (byte != 0) {
            decoded += static_cast<char>(byte);
        }
        at += 2;
    }
    return decoded;
}

bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text = fuzz_support::zeroTerminated(fuzz_support::inputText(data, size));

    const std::string decoded = lornette::percentDecode(std::string(text));
    require(decoded.find('\0') == std::string::npos, "decoding yields no zero byte");
    require(decoded == decodedByTheRules(text), "decoding gives the bytes of the digit rule");

    const std::string converted = lornette::percentDecode(std::string(text), true);
    require(converted.find('\0') == std::string::npos,
            "decoding with the conversion from UTF-8 yields no zero byte");
    if (isAscii(decoded)) {
        require(converted == decoded, "an ASCII text comes through the conversion unchanged");
    }
    return 0;
}
