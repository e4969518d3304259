// How a fuzz target reports a broken property: the property's name and the texts involved go to
// standard error, and the run aborts, so that libFuzzer keeps the input as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz_support {

inline void printText(std::string_view label, std::string_view text) {
    std::fprintf(stderr, "  %.*s (%zu bytes):", static_cast<int>(label.size()), label.data(),
                 text.size());
    for (const char c : text) {
        std::fprintf(stderr, " %02X", static_cast<unsigned char>(c));
    }
    std::fprintf(stderr, "\n");
}

// Aborts with the property's description when it does not hold.
inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

// The fuzz input as a text.
inline std::string_view inputText(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input up to its first zero byte, as a zero-terminated text holds it.
inline std::string_view zeroTerminated(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

}  // namespace fuzz_support
