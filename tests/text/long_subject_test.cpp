// The share-link patterns and the row pattern over long and hostile texts: a match that was found
// is never lost to the run's bounds, and the first match is the one a linear-time engine finds.
#include "text/regex_object.h"

#include "support/cp936.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace {

using lornette::RegexObject;
using test_support::cp936;

constexpr std::string_view domain = "pan.example.com";

const std::array<std::string_view, 6> linkTails = {"/s/(.*?[~\\s])\\W.*?([a-z0-9]{4})",
                                                   "/s/(.*?)\\W",
                                                   "/.*?surl=(.*?[~\\s])\\W.*?([a-z0-9]{4})",
                                                   "/.*?surl=(.*?)\\W",
                                                   "/s/(.*?)$",
                                                   "/.*?surl=(.*?)$"};

std::string linkPattern(int number) {
    return std::string(domain) + std::string(linkTails.at(static_cast<std::size_t>(number - 1)));
}

std::string repeatedTo(std::string_view piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) {
        text += piece;
    }
    return text;
}

// A JSON text with this many links on one line.
std::string jsonOfLinks(int links) {
    std::string json = "{\"links\":[";
    for (int link = 0; link < links; ++link) {
        json += "\"https://" + std::string(domain) + "/s/1Link" + std::to_string(link) + "\",";
    }
    json += "\"\"]}";
    return json;
}

// The share id and code as the link extraction takes them: the first pattern whose first match
// has a non-empty group 1.
struct ShareLink {
    int pattern = 0;
    std::string id;
    std::string code;

    bool operator==(const ShareLink&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ShareLink& link) {
        return out << "pattern " << link.pattern << " id \"" << link.id << "\" code \"" << link.code
                   << '"';
    }
};

ShareLink extract(const std::string& text) {
    RegexObject regex;
    for (int pattern = 1; pattern <= 6; ++pattern) {
        regex.create(linkPattern(pattern), text);
        std::string id = regex.subMatchText(1, 1);
        if (!id.empty()) {
            const bool withCode = pattern == 1 || pattern == 3;
            return {pattern, std::move(id), withCode ? regex.subMatchText(1, 2) : std::string()};
        }
    }
    return {};
}

// Each text and what it gives are built in the test that reads them: built for every case at the
// suite's start, the several mebibytes would be built again in every test process of the suite.
struct LongTextCase {
    const char* name;
    std::string (*text)();
    ShareLink (*expected)();

    friend void PrintTo(const LongTextCase& testCase, std::ostream* out) { *out << testCase.name; }
};

class LongClipboard : public testing::TestWithParam<LongTextCase> {};

TEST_P(LongClipboard, GivesTheFirstLinkALinearEngineGives) {
    EXPECT_EQ(extract(GetParam().text()), GetParam().expected());
}

std::string realLink() {
    return cp936("链接: https://pan.example.com/s/1AbCdEf 提取码: Ab12\r\n");
}
std::string surlLink() {
    return cp936("https://pan.example.com/share/init?surl=XyZ12 密码: cd34\r\n");
}
constexpr std::string_view linkOfLine = "pan.example.com/s/1Line ";

INSTANTIATE_TEST_SUITE_P(
    Text, LongClipboard,
    testing::Values(
        LongTextCase{"LinkWithCodeBeforeJsonOfLinks",
                     [] { return realLink() + jsonOfLinks(31'000); },
                     [] {
                         return ShareLink{1, "1AbCdEf ", "Ab12"};
                     }},
        LongTextCase{"SurlLinkWithCodeBeforeLineOfSurlLinks",
                     [] {
                         return surlLink() +
                                repeatedTo("https://pan.example.com/share/init?surl=AbCd,",
                                           256 * 1024);
                     },
                     [] {
                         return ShareLink{3, "XyZ12 ", "cd34"};
                     }},
        LongTextCase{"DomainRepeatedWithoutSeparators",
                     [] { return repeatedTo(domain, 1024 * 1024); }, [] { return ShareLink{}; }},
        LongTextCase{"DomainRepeatedThenLink",
                     [] { return repeatedTo(domain, 1024 * 1024) + "/s/9Tail ,x1y2"; },
                     [] {
                         return ShareLink{1, "9Tail ", "x1y2"};
                     }},
        LongTextCase{"SlashSRepeated",
                     [] { return std::string(domain) + repeatedTo("/s/", 1024 * 1024); },
                     [] {
                         return ShareLink{5, repeatedTo("/s/", 1024 * 1024).substr(3), ""};
                     }},
        LongTextCase{"EndlessLineOfLinksWithoutCode",
                     [] { return repeatedTo(linkOfLine, 1024 * 1024) + "pan.example.com/s/1Last"; },
                     [] {
                         return ShareLink{2, "1Line", ""};
                     }},
        LongTextCase{"EndlessLineOfLinksThenLinkWithCodeOnNextLine",
                     [] {
                         return repeatedTo(linkOfLine, 1024 * 1024) +
                                "x\nzz pan.example.com/s/2Next !ab12";
                     },
                     [] {
                         return ShareLink{1, "2Next ", "ab12"};
                     }},
        LongTextCase{"EndlessLineOfSurlLinks",
                     [] { return repeatedTo("pan.example.com/x?surl=1Surl ", 1024 * 1024); },
                     [] {
                         return ShareLink{4, "1Surl", ""};
                     }}));

TEST(LongPage, EveryRowOfHalfAMillionIsFound) {
    constexpr int rows = 500'000;
    std::string page;
    for (int row = 0; row < rows; ++row) {
        page += "<tr><td>f" + std::to_string(row) +
                "</td><td>1 KB</td><td><a target=\"_b\" href=\"h" + std::to_string(row) + "\">" +
                cp936("点我下载") + "</a></td></tr>\n";
    }
    RegexObject regex;
    ASSERT_TRUE(regex.create(
        cp936("<td>(.*?)</td><td>(.*?)</td><td><a target=\".*?\" href=\"(.*?)\">点我下载</a>"),
        page));
    ASSERT_EQ(regex.matchCount(), rows);
    EXPECT_EQ(regex.subMatchText(1, 1), "f0");
    EXPECT_EQ(regex.subMatchText(rows, 1), "f" + std::to_string(rows - 1));
    EXPECT_EQ(regex.subMatchText(rows, 3), "h" + std::to_string(rows - 1));
}

}  // namespace
