// The link extraction against the six patterns run over the whole text, on clipboard texts of
// up to a few mebibytes: long lines of links or of the domain alone that make a pattern search
// long, and domains that are no links far before the link. The extraction, which runs each
// pattern only over the lines where the share domain may stand, gives the link the whole text
// gives.
#include "clipboard/link_patterns.h"
#include "clipboard/whole_text_extraction.h"

#include "support/cp936.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using test_support::cp936;
using test_support::overWholeText;
using test_support::throughExtraction;

std::string repeated(std::string_view piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) {
        text += piece;
    }
    return text;
}

// Each text is built in the test that reads it: built for every case at the suite's start, the
// several mebibytes would be built again in every test process of the suite.
struct HostileText {
    const char* name;
    std::string (*make)();

    friend void PrintTo(const HostileText& hostile, std::ostream* out) { *out << hostile.name; }
};

constexpr std::size_t mebibyte = 1024 * 1024;

std::string domain() {
    return std::string(lornette::shareDomain);
}

std::string link() {
    return cp936("链接: https://" + domain() + "/s/1AbCdEf 提取码: Ab12\r\n");
}

std::string chat() {
    return cp936("今天下午三点开会，请准时参加。\r\n");
}

std::string jsonOfLinks() {
    std::string json = "{\"links\":[";
    for (int entry = 0; entry < 31'000; ++entry) {
        json += "\"https://" + domain() + "/s/1Link" + std::to_string(entry) + "\",";
    }
    return json;
}

const HostileText hostileTexts[] = {
    {"LinkBeforeJsonOfLinks", [] { return link() + jsonOfLinks() + "\"\"]}"; }},
    {"SurlLinkBeforeLineOfSurlLinks",
     [] {
         return cp936("https://" + domain() + "/share/init?surl=XyZ12 密码: cd34\r\n") +
                repeated("https://" + domain() + "/share/init?surl=AbCd,", mebibyte / 4);
     }},
    {"DomainRepeatedWithoutSeparators", [] { return repeated(domain(), mebibyte); }},
    {"DomainRepeatedThenLink", [] { return repeated(domain(), mebibyte) + "/s/9Tail ,x1y2"; }},
    {"SlashSRepeated", [] { return domain() + repeated("/s/", mebibyte); }},
    {"EndlessLineOfLinks",
     [] { return repeated(domain() + "/s/1Line ", mebibyte) + domain() + "/s/1Last"; }},
    {"EndlessLineThenCodeOnNextLine",
     [] {
         return repeated(domain() + "/s/1Line ", mebibyte) + "x\nzz " + domain() + "/s/2Next !ab12";
     }},
    {"ChatThenLink", [] { return repeated(chat(), mebibyte) + link(); }},
    {"LinkThenChat", [] { return link() + repeated(chat(), mebibyte); }},
    {"DomainWithoutLinkFarBeforeLink",
     [] { return domain() + cp936(" 很好用\r\n") + repeated(chat(), mebibyte / 8) + link(); }},
    {"EmptyIdFarBeforeLinkWithoutCode",
     [] {
         return domain() + "/s/?x\r\n" + repeated(chat(), mebibyte / 8) +
                cp936("https://" + domain() + "/s/2Far。\r\n");
     }},
    {"ChatWithDomainsThatAreNoLinks",
     [] { return repeated(chat() + domain() + cp936(" 很好用\r\n"), mebibyte) + link(); }},
};

class HostileClipboard : public testing::TestWithParam<HostileText> {};

TEST_P(HostileClipboard, GivesTheLinkTheWholeTextGives) {
    const std::string text = GetParam().make();
    EXPECT_EQ(throughExtraction(text), overWholeText(text));
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileClipboard, testing::ValuesIn(hostileTexts),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
