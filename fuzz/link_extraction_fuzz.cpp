// The link extraction over any clipboard bytes: every pattern's first search completes within
// the run's bounds, and what is taken is the share id and code the accepting pattern describes,
// found in the text as the engine reads it, and the same as the patterns give over the whole text.
#include "clipboard/link_extractor.h"
#include "support/property.h"
#include "text/code_page.h"
#include "text/regex_object.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using fuzz_support::require;

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAsciiWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isAsciiLetterOrDigit(char c) {
    return isAsciiWordCharacter(c) && c != '_';
}

bool isWhiteSpaceOrTilde(char c) {
    return c == '~' || c == ' ' || (c >= '\t' && c <= '\r');
}

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), text.end() - ending.size(),
                      [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

// Whether the id stands somewhere in the text right after the marker that leads it.
bool standsAfter(std::string_view text, std::string_view id, std::string_view marker) {
    for (std::size_t at = text.find(id); at != std::string_view::npos; at = text.find(id, at + 1)) {
        if (endsWithIgnoringCase(text.substr(0, at), marker)) {
            return true;
        }
    }
    return false;
}

void checkShareLink(std::string_view text, const lornette::FoundShareLink& found) {
    const std::string& id = found.link.shareId;
    const std::string& code = found.link.extractionCode;
    const bool slashForm = found.pattern == 1 || found.pattern == 2 || found.pattern == 5;
    require(!id.empty(), "an accepted share id is not empty");
    require(standsAfter(text, id, slashForm ? "/s/" : "surl="),
            "the share id stands in the text right after \"/s/\" or \"surl=\"");
    switch (found.pattern) {
        case 1:
        case 3:
            require(code.size() == 4 && std::all_of(code.begin(), code.end(), isAsciiLetterOrDigit),
                    "a code is four ASCII letters or digits");
            require(isWhiteSpaceOrTilde(id.back()),
                    "the id ends with the white space or ~ closing it");
            require(id.find('\n') >= id.size() - 1, "the id holds a line feed only as its closer");
            break;
        case 2:
        case 4:
            require(code.empty(), "a pattern without a code gives none");
            require(std::all_of(id.begin(), id.end(), isAsciiWordCharacter),
                    "an id closed by a non-word character holds word characters only");
            break;
        default:
            require(code.empty(), "a pattern without a code gives none");
            require(id.find_first_of("\r\n") == std::string::npos,
                    "a rest-of-line id holds no line break");
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    // The clipboard gives a zero-terminated text.
    const std::string text(fuzz_support::zeroTerminated(fuzz_support::inputText(data, size)));
    lornette::RegexObject regex;

    // What the patterns give run one after the other over the whole text.
    std::optional<lornette::FoundShareLink> overWholeText;
    for (int number = 1; number <= lornette::linkPatternCount; ++number) {
        require(regex.create(lornette::linkPattern(number), text),
                "every link pattern's first search completes within the run's bounds");
        std::string shareId = regex.subMatchText(1, 1);
        if (!overWholeText && !shareId.empty()) {
            const bool carriesCode = number == 1 || number == 3;
            overWholeText = lornette::FoundShareLink{
                number, {std::move(shareId), carriesCode ? regex.subMatchText(1, 2) : ""}};
        }
    }

    int reads = 0;
    const auto found = lornette::findShareLink(regex, [&text, &reads] {
        ++reads;
        return text;
    });
    require(reads == (found ? found->pattern : lornette::linkPatternCount),
            "the text is read afresh for each pattern tried, and no further");
    require(found.has_value() == overWholeText.has_value() &&
                (!found || (found->pattern == overWholeText->pattern &&
                            found->link.shareId == overWholeText->link.shareId &&
                            found->link.extractionCode == overWholeText->link.extractionCode)),
            "the search over the places of the share domain finds what the whole text gives");
    if (found) {
        // The engine reads the text in code page 936 and gives its groups back in it.
        const std::string asRead =
            lornette::fromWideText(lornette::toWideText(text, CP_ACP), CP_ACP);
        checkShareLink(asRead, *found);
    }
    return 0;
}
