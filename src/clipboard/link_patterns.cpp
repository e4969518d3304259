#include "clipboard/link_patterns.h"

#include <array>

#include "clipboard/domain_in_bytes.h"
#include "clipboard/link_windows.h"

namespace lornette {

const std::string_view shareDomain = LORNETTE_SHARE_DOMAIN;

namespace {

struct LinkPattern {
    const char* tail;
    bool carriesCode;
};

// In order of preference: an id closed by white space or "~" with a code later on its line, the
// id up to a non-word character, the same two for "surl=" links, then the rest of the line.
constexpr std::array<LinkPattern, linkPatternCount> kLinkPatterns{{
    {"/s/(.*?[~\\s])\\W.*?([a-z0-9]{4})", true},
    {"/s/(.*?)\\W", false},
    {"/.*?surl=(.*?[~\\s])\\W.*?([a-z0-9]{4})", true},
    {"/.*?surl=(.*?)\\W", false},
    {"/s/(.*?)$", false},
    {"/.*?surl=(.*?)$", false},
}};

const DomainInBytes& domainInBytes() {
    static const DomainInBytes domain(shareDomain);
    return domain;
}

// The link of the pattern's first match over the text, when its group 1 is not empty. The
// pattern runs only over the windows of the text where a match may begin, in order, up to the
// first that holds a match; a text without the share domain is not converted at all.
std::optional<ShareLink> acceptedLink(RegexObject& regex, int number, const std::string& text) {
    // The engine sees the text up to its first zero byte.
    const std::string_view subject(text.c_str());
    const std::string expression = linkPattern(number);
    for (auto window = nextLinkWindow(subject, 0, domainInBytes()); window;
         window = nextLinkWindow(subject, window->end, domainInBytes())) {
        regex.create(expression,
                     std::string(subject.substr(window->begin, window->end - window->begin)));
        if (regex.matchCount() == 0) {
            continue;
        }
        std::string shareId = regex.subMatchText(1, 1);
        if (shareId.empty()) {
            return std::nullopt;
        }
        const bool carriesCode = kLinkPatterns.at(static_cast<std::size_t>(number - 1)).carriesCode;
        std::string code = carriesCode ? regex.subMatchText(1, 2) : std::string();
        return ShareLink{std::move(shareId), std::move(code)};
    }
    return std::nullopt;
}

}  // namespace

std::string linkPattern(int number) {
    return std::string(shareDomain) + kLinkPatterns.at(static_cast<std::size_t>(number - 1)).tail;
}

std::optional<FoundShareLink> findShareLink(RegexObject& regex,
                                            const std::function<std::string()>& readText) {
    for (int number = 1; number <= linkPatternCount; ++number) {
        if (auto link = acceptedLink(regex, number, readText())) {
            return FoundShareLink{number, std::move(*link)};
        }
    }
    return std::nullopt;
}

}  // namespace lornette
