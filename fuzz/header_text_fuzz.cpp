// The header text helpers and the cookie collection and merge over any texts. The input is a
// flag byte (bit 0: ignore ASCII case; the other bits: the start position, from -8), then up to
// four texts separated by zero bytes: a header block, a separator or start marker, an end marker
// and the submitted cookies.
#include "http/cookie_merge.h"
#include "http/header_text.h"
#include "http/received_cookies.h"
#include "support/property.h"
#include "text/text_operations.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using fuzz_support::require;

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiLowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), asciiLower);
    return lowered;
}

bool isSmallLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// The byte count of the program's character at `at`: a byte of 0x80 or more takes the next one.
std::size_t characterBytes(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
}

bool isTrimmed(std::string_view text) {
    return lornette::trimSpaces(text) == text;
}

// One line of the normalised block against the line it came from: only the first byte of the
// name and the first byte after each "-" of the name changed, and each of those to its capital.
void checkNormalisedLine(std::string_view original, std::string_view normalised) {
    require(asciiLowered(original) == asciiLowered(normalised),
            "normalising changes the case of letters only");
    const auto nameEnd = static_cast<std::size_t>(lornette::findText(original, ":") - 1);
    bool wordStart = true;
    for (std::size_t at = 0; at < original.size(); at += characterBytes(original, at)) {
        const bool capitalised = at < nameEnd && wordStart && isSmallLetter(original[at]);
        require(normalised[at] == (capitalised ? original[at] - 'a' + 'A' : original[at]),
                "exactly the first letter of each word of the name is capitalised");
        wordStart = original[at] == '-';
    }
}

void checkNormalisedBlock(std::string_view block) {
    std::vector<std::string> kept;
    for (const std::string& piece : lornette::splitText(block, "\r\n")) {
        if (lornette::containsText(piece, ":")) {
            kept.push_back(piece);
        }
    }
    const std::string normalised = lornette::normaliseHeaderNames(block);
    std::size_t at = 0;
    for (const std::string& piece : kept) {
        require(at + piece.size() <= normalised.size(), "every line with a colon is kept");
        checkNormalisedLine(piece, std::string_view(normalised).substr(at, piece.size()));
        at += piece.size();
        if (at < normalised.size()) {
            require(normalised.compare(at, 2, "\r\n") == 0,
                    "kept lines are joined by a line break");
            at += 2;
        }
    }
    require(at == normalised.size(), "nothing but the kept lines is given");
}

void checkNameAndValue(std::string_view line) {
    const std::string name = lornette::headerName(line);
    const std::string value = lornette::headerValue(line);
    const int colon = lornette::findText(line, ":");
    if (colon == -1) {
        require(name.empty() && value.empty(), "a line without a colon has no name and no value");
        return;
    }
    const auto colonAt = static_cast<std::size_t>(colon - 1);
    require(isTrimmed(name) && isTrimmed(value), "name and value are trimmed");
    require(line.substr(0, colonAt).find(name) != std::string_view::npos,
            "the name stands before the first colon");
    require(line.substr(colonAt + 1).find(value) != std::string_view::npos,
            "the value stands after the first colon");
}

bool startsWith(std::string_view text, std::string_view start, bool ignoreCase) {
    return ignoreCase ? asciiLowered(text).starts_with(asciiLowered(start))
                      : text.starts_with(start);
}

void checkTextBefore(std::string_view text, std::string_view separator, int start,
                     bool ignoreCase) {
    const std::string before = lornette::textBefore(text, separator, start, ignoreCase);
    if (before.empty()) {
        return;
    }
    require(text.starts_with(before), "the text before a separator is a start of the text");
    require(startsWith(text.substr(before.size()), separator, ignoreCase),
            "the separator follows the text before it");
    require(static_cast<int>(before.size()) + 1 >= start, "the separator is found from the start");
}

void checkTextBetween(std::string_view text, std::string_view startMarker,
                      std::string_view endMarker, int start, bool ignoreCase) {
    const std::string between =
        lornette::textBetween(text, startMarker, endMarker, start, ignoreCase);
    if (between.empty()) {
        return;
    }
    const std::string quote = "\"";
    const std::string whole = lornette::replaceText(startMarker, "#\xD2\xFD\xBA\xC5", quote) +
                              between +
                              lornette::replaceText(endMarker, "#\xD2\xFD\xBA\xC5", quote);
    const bool found = ignoreCase
                           ? asciiLowered(text).find(asciiLowered(whole)) != std::string::npos
                           : text.find(whole) != std::string_view::npos;
    require(found, "the text between stands in the text between its two markers");
}

// Whether a line break of the text follows a byte of 0x80 or more, which by the program's text
// rules takes the "\r" into its character, so that the line does not end there.
bool hasLineBreakAfterLeadByte(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); at += characterBytes(text, at)) {
        if (characterBytes(text, at) == 2 && text[at + 1] == '\r') {
            return true;
        }
    }
    return false;
}

void checkCookies(std::string_view headers, std::string_view submitted) {
    const std::string received = lornette::collectReceivedCookies(headers);
    if (!hasLineBreakAfterLeadByte(headers)) {
        require(received.find("\r\n") == std::string::npos, "received cookies hold no line break");
    }
    if (headers.find("Set-Cookie") == std::string_view::npos) {
        require(received.empty(), "without a Set-Cookie line no cookie is received");
    }
    for (const std::string_view other : {std::string_view(received), headers}) {
        const std::string merged = lornette::mergeCookies(submitted, other);
        const std::vector<std::string> items = lornette::splitText(merged, "; ");
        for (std::size_t index = 0; index < items.size(); ++index) {
            require(!items[index].ends_with("=deleted"), "no merged cookie is set to \"deleted\"");
            require(std::find(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(index),
                              items[index]) == items.begin() + static_cast<std::ptrdiff_t>(index),
                    "no merged cookie is repeated");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool ignoreCase = (data[0] & 1) != 0;
    const int start = (data[0] >> 1) - 8;
    std::array<std::string_view, 4> texts{};
    std::string_view rest = fuzz_support::inputText(data + 1, size - 1);
    for (std::string_view& text : texts) {
        const std::size_t end = rest.find('\0');
        text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const auto [block, marker, endMarker, submitted] = texts;

    checkNormalisedBlock(block);
    checkNameAndValue(block);
    for (const std::string& line : lornette::splitText(block, "\r\n")) {
        checkNameAndValue(line);
    }
    checkTextBefore(block, marker, start, ignoreCase);
    checkTextBetween(block, marker, endMarker, start, ignoreCase);
    checkCookies(block, submitted);
    return 0;
}
