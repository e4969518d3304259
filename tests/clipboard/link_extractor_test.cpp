// Share-link extraction: which pattern reads which clipboard text, and how.
#include "clipboard/link_extractor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/cp936.h"
#include "support/emulated_desktop.h"

namespace {

using lornette::FoundShareLink;
using test_support::cp936;
using test_support::utf8;

// "{d}" stands for the share domain, "{D}" for it in capitals, "{x}" for it with its first dot
// replaced (the dot in the patterns matches any character).
std::string withDomain(std::string text) {
    std::string domain(lornette::shareDomain);
    std::string upper = domain;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string otherDot = domain;
    otherDot[otherDot.find('.')] = 'x';
    for (const auto& [mark, value] :
         {std::pair{"{d}", domain}, std::pair{"{D}", upper}, std::pair{"{x}", otherDot}}) {
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.replace(at, 3, value);
        }
    }
    return text;
}

struct ExtractionCase {
    const char* name;
    const char* clipboard;  // UTF-8 here, code page 936 on the clipboard
    int pattern;            // 0: no link found
    const char* shareId;
    const char* code;
};

const ExtractionCase kCases[] = {
    {"SpaceChineseLabelAndCode", "链接：https://{d}/s/1AbCdEf 提取码：ab12", 1, "1AbCdEf ", "ab12"},
    {"TildeClosesTheId", "{d}/s/1AbCdEf~ 提取码 ab12", 1, "1AbCdEf~", "ab12"},
    {"PunctuationOnlyAfterTheId", "看看 {d}/s/1AbCdEf 。", 2, "1AbCdEf", ""},
    {"LinkEndsTheText", "分享 https://{d}/s/1AbCdEf", 5, "1AbCdEf", ""},
    {"SingleLineBreakAfterTheLink", "https://{d}/s/1AbCdEf\r\n", 2, "1AbCdEf", ""},
    {"QuestionMarkRightAfterSlashS", "https://{d}/s/?from=x", 5, "?from=x", ""},
    {"CodeOnTheNextLine", "https://{d}/s/1AbCdEf\n提取码：ab12", 1, "1AbCdEf\n", "ab12"},
    {"TwoLinksFirstOneCounts", "{d}/s/1First 码 aaaa\n{d}/s/2Second 码 bbbb", 1, "1First ", "aaaa"},
    {"CapitalsKeptAsWritten", "{D}/S/1AbCdEf 提取码:AB12", 1, "1AbCdEf ", "AB12"},
    {"DomainInsideLongerHostName", "https://www.{d}/s/1AbCdEf 提取码 ab12", 1, "1AbCdEf ", "ab12"},
    {"DomainDotMatchesAnyCharacter", "{x}/s/1AbCdEf", 5, "1AbCdEf", ""},
    {"SurlWithCode", "https://{d}/share/init?surl=AbCdEf 提取码: ab12", 3, "AbCdEf ", "ab12"},
    {"SurlFollowedByParameter", "https://{d}/share/init?surl=AbCdEf&from=x", 4, "AbCdEf", ""},
    {"SurlEndsTheText", "https://{d}/share/init?surl=AbCdEf", 6, "AbCdEf", ""},
    {"NoShareDomain", "没有链接 https://example.org/s/1AbCdEf 提取码 ab12", 0, "", ""},
    {"EmptyClipboard", "", 0, "", ""},
};

class LinkExtraction : public test_support::EmulatedDesktopTest,
                       public ::testing::WithParamInterface<ExtractionCase> {};

TEST_P(LinkExtraction, ReadsTheClipboardTextWithTheFirstAcceptingPattern) {
    const ExtractionCase& c = GetParam();
    emu::control::copyText(cp936(withDomain(c.clipboard)));
    lornette::RegexObject regex;
    const std::optional<FoundShareLink> found =
        lornette::findShareLink(regex, lornette::readClipboardText);
    if (c.pattern == 0) {
        EXPECT_FALSE(found.has_value());
        return;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->pattern, c.pattern);
    EXPECT_EQ(utf8(found->link.shareId), c.shareId);
    EXPECT_EQ(found->link.extractionCode, c.code);
}

INSTANTIATE_TEST_SUITE_P(ClipboardTexts, LinkExtraction, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Each pattern reads the clipboard afresh and sees it as it is at that moment.
TEST(LinkExtractionReads, EachPatternReadsTheTextAfresh) {
    std::vector<std::string> texts(6, "no link here");
    texts[4] = withDomain("{d}/s/1Late");
    std::size_t reads = 0;
    lornette::RegexObject regex;
    const auto found = lornette::findShareLink(
        regex, [&] { return texts.at(std::min(reads++, texts.size() - 1)); });
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->pattern, 5);
    EXPECT_EQ(found->link.shareId, "1Late");
    EXPECT_EQ(reads, 5u);
}

TEST(LinkExtractionReads, ATextWithoutLinkIsReadOncePerPattern) {
    std::size_t reads = 0;
    lornette::RegexObject regex;
    EXPECT_FALSE(lornette::findShareLink(regex, [&] {
                     ++reads;
                     return std::string("nothing");
                 }).has_value());
    EXPECT_EQ(reads, 6u);
}

class ClipboardReading : public test_support::EmulatedDesktopTest {};

// The reader opens the clipboard with no window and gets nothing while another thread holds it.
TEST_F(ClipboardReading, GetsNothingWhileAnotherThreadHoldsTheClipboard) {
    emu::control::copyText("text");
    emu::control::ForeignProgram other("C:\\Other\\other.exe");
    other.run([] { ASSERT_TRUE(OpenClipboard(nullptr)); });
    EXPECT_EQ(lornette::readClipboardText(), "");
    other.run([] { CloseClipboard(); });
    EXPECT_EQ(lornette::readClipboardText(), "text");
}

}  // namespace
