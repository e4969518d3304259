#include "clipboard/link_extraction_cases.h"

#include <gtest/gtest.h>

#include <cctype>
#include <utility>

#include "clipboard/link_patterns.h"
#include "support/cp936.h"

namespace test_support {

namespace {

// Documented: "\s" is equivalent to "[ \f\n\r\t\v]".
constexpr const char* whiteSpaceIsSix = "\"\\s\" also matches U+3000";

const ExtractionCase kCases[] = {
    {"SpaceChineseLabelAndCode", "链接：https://{d}/s/1AbCdEf 提取码：ab12", 1, "1AbCdEf ", "ab12"},
    {"TildeClosesTheId", "{d}/s/1AbCdEf~ 提取码 ab12", 1, "1AbCdEf~", "ab12"},
    {"PunctuationOnlyAfterTheId", "看看 {d}/s/1AbCdEf 。", 2, "1AbCdEf", ""},
    {"LinkEndsTheText", "分享 https://{d}/s/1AbCdEf", 5, "1AbCdEf", ""},
    {"SingleLineBreakAfterTheLink", "https://{d}/s/1AbCdEf\r\n", 2, "1AbCdEf", ""},
    {"QuestionMarkRightAfterSlashS", "https://{d}/s/?from=x", 5, "?from=x", ""},
    {"CodeOnTheNextLine", "https://{d}/s/1AbCdEf\n提取码：ab12", 1, "1AbCdEf\n", "ab12"},
    {"IdeographicSpaceEndsTheIdWithoutCode", "链接：https://{d}/s/1AbCdEf　提取码：ab12", 2,
     "1AbCdEf", "", whiteSpaceIsSix},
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

}  // namespace

std::span<const ExtractionCase> extractionCases() {
    return kCases;
}

std::string withDomain(std::string text) {
    const std::string domain(lornette::shareDomain);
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

std::string clipboardBytes(const ExtractionCase& extraction) {
    return cp936(withDomain(extraction.clipboard));
}

void expectFoundAsTheCaseSays(const std::optional<lornette::FoundShareLink>& found,
                              const ExtractionCase& extraction) {
    if (extraction.pattern == 0) {
        EXPECT_FALSE(found.has_value());
        return;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->pattern, extraction.pattern);
    EXPECT_EQ(utf8(found->link.shareId), extraction.shareId);
    EXPECT_EQ(found->link.extractionCode, extraction.code);
}

}  // namespace test_support
