// ASCII case folding for byte texts in code page 936: only the letters A to Z and a to z have a
// case, and the second byte of a double-byte character (one led by a byte of 0x80 or more) is a
// byte of that character, never a letter, even where its value is one.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "common/cp936_bytes.h"

namespace lornette::ascii {

constexpr char lower(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// The text with every byte of an ASCII capital letter's value made small, second bytes of
// double-byte characters included: for keys whose bytes are all single-byte characters.
inline std::string lowerEveryByte(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), lower);
    return lowered;
}

// The text with its ASCII capital letters made small, read from a character boundary: both bytes
// of a double-byte character stay as they are, though its second byte may have a letter's value.
inline std::string lowerLetters(std::string_view text) {
    std::string lowered(text);
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        if (cp936::leadsCharacterInProgramText(lowered[i])) {
            ++i;
        } else {
            lowered[i] = lower(lowered[i]);
        }
    }
    return lowered;
}

// Byte for byte equal once every byte is folded as lowerEveryByte folds it.
constexpr bool equalFoldingEveryByte(std::string_view first, std::string_view second) {
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [](char a, char b) { return lower(a) == lower(b); });
}

// Whether `text`, read from a character boundary, begins with `sought`, ASCII letters compared
// without regard to case and the second byte of every double-byte character exactly.
constexpr bool startsWithIgnoringCase(std::string_view text, std::string_view sought) {
    if (text.size() < sought.size()) {
        return false;
    }
    bool secondByte = false;
    for (std::size_t offset = 0; offset < sought.size(); ++offset) {
        const char byte = text[offset];
        const bool equal =
            secondByte ? byte == sought[offset] : lower(byte) == lower(sought[offset]);
        if (!equal) {
            return false;
        }
        secondByte = !secondByte && cp936::leadsCharacterInProgramText(byte);
    }
    return true;
}

}  // namespace lornette::ascii
