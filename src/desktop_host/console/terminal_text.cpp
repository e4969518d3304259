#include "desktop_host/console/terminal_text.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace desktop_console {

namespace {

void appendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
}

std::string escape(const char* format, unsigned value) {
    char text[8] = {};
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// The length of the well-formed UTF-8 sequence at the start of `text` (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF), and its code point; 0 when there is none.
std::size_t sequenceAt(std::string_view text, unsigned& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, lowest = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, lowest = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, lowest = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < lowest || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

std::string terminalSafe(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            appendUtf8(shown, byte == 0x7F ? 0x2421 : 0x2400 + byte);
            ++i;
        } else if (byte < 0x80) {
            shown += text[i++];
        } else if (unsigned codePoint = 0;
                   const auto length = sequenceAt(text.substr(i), codePoint)) {
            if (codePoint <= 0x9F) {
                shown += escape("\\u%04X", codePoint);
            } else {
                shown.append(text.substr(i, length));
            }
            i += length;
        } else {
            shown += escape("\\x%02X", byte);
            ++i;
        }
    }
    return shown;
}

bool isUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        unsigned codePoint = 0;
        const std::size_t length = static_cast<unsigned char>(bytes[i]) < 0x80
                                       ? 1
                                       : sequenceAt(bytes.substr(i), codePoint);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

bool looksBinary(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') ||
            byte == 0x7F) {
            return true;
        }
    }
    return false;
}

std::size_t terminalColumns(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        unsigned codePoint = 0;
        const std::size_t length = std::max<std::size_t>(sequenceAt(text.substr(i), codePoint), 1);
        const bool wide = length > 1 && ((codePoint >= 0x1100 && codePoint <= 0x115F) ||
                                         (codePoint >= 0x2E80 && codePoint <= 0xA4CF) ||
                                         (codePoint >= 0xAC00 && codePoint <= 0xD7A3) ||
                                         (codePoint >= 0xF900 && codePoint <= 0xFAFF) ||
                                         (codePoint >= 0xFE30 && codePoint <= 0xFE4F) ||
                                         (codePoint >= 0xFF00 && codePoint <= 0xFF60) ||
                                         (codePoint >= 0xFFE0 && codePoint <= 0xFFE6));
        columns += wide ? 2 : 1;
        i += length;
    }
    return columns;
}

std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> lines{""};
    std::size_t columns = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const std::size_t wordColumns = terminalColumns(word);
        if (columns > 0 && columns + 1 + wordColumns > width) {
            lines.emplace_back();
            columns = 0;
        }
        lines.back() += (columns > 0 ? " " : "") + word;
        columns += (columns > 0 ? 1 : 0) + wordColumns;
    }
    return lines;
}

}  // namespace desktop_console
