#include "clipboard/whole_text_extraction.h"

#include <array>

#include "clipboard/link_patterns.h"

namespace test_support {

namespace {

const std::array<std::string, 6> kLinkTails = {"/s/(.*?[~\\s])\\W.*?([a-z0-9]{4})",
                                               "/s/(.*?)\\W",
                                               "/.*?surl=(.*?[~\\s])\\W.*?([a-z0-9]{4})",
                                               "/.*?surl=(.*?)\\W",
                                               "/s/(.*?)$",
                                               "/.*?surl=(.*?)$"};

}  // namespace

Extracted overWholeText(const std::string& text) {
    lornette::RegexObject regex;
    for (int pattern = 1; pattern <= 6; ++pattern) {
        regex.create(std::string(lornette::shareDomain) + kLinkTails.at(pattern - 1), text);
        std::string id = regex.subMatchText(1, 1);
        if (!id.empty()) {
            const bool withCode = pattern == 1 || pattern == 3;
            return {pattern, id, withCode ? regex.subMatchText(1, 2) : "",
                    static_cast<std::size_t>(pattern)};
        }
    }
    return {0, "", "", 6};
}

Extracted throughExtraction(const std::string& text) {
    lornette::RegexObject regex;
    Extracted result;
    const auto found = lornette::findShareLink(regex, [&] {
        ++result.reads;
        return text;
    });
    if (found) {
        result.pattern = found->pattern;
        result.id = found->link.shareId;
        result.code = found->link.extractionCode;
    }
    return result;
}

}  // namespace test_support
